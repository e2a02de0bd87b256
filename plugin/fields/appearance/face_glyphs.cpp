#include "plugin/fields/appearance/face_glyphs.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/node.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/fields/appearance/emitter.h"
#include "plugin/fields/appearance/fallback_font.h"
#include "plugin/fields/appearance/font_encoding.h"
#include "plugin/fields/appearance/resource_fonts.h"
#include "sdk/tools.h"

namespace folivo::forms {
namespace {

/// Fallback glyphs are shown 31 to a piece, as UTF-16 is.
constexpr size_t kCodeBytesPerShow = 62;
/// Codes below the blank stay controls, which line breaking reads.
constexpr int kFirstFreeCode = 0x21;

/// The fonts of the document of the resources that the face is laid out with; a face laid out without any has its
/// own.
std::shared_ptr<FaceFonts> FontsFor(const AppearCtx& ctx) {
    const ObjHandle resources = ObjIsNull(ctx.defaultResources) ? ctx.keptResources : ctx.defaultResources;
    std::shared_ptr<FaceFonts> fonts = ObjIsNull(resources) ? nullptr : FaceFontsOfDoc(ObjGetDoc(resources));
    return fonts ? fonts : std::make_shared<FaceFonts>();
}

FaceGlyphs& GlyphsOf(AppearCtx& ctx) {
    if (!ctx.glyphs) ctx.glyphs = std::make_shared<FaceGlyphs>(FaceGlyphs{.fonts = FontsFor(ctx)});
    return *ctx.glyphs;
}

/// The codes that a font's encoding leaves without a glyph, the upper half first, where other readers look for what
/// is not ASCII.
std::vector<uint8_t> FreeCodes(const FontEncoding& encoding) {
    std::vector<uint8_t> free;
    for (int at = 0; at < 256 - kFirstFreeCode; ++at) {
        const auto code = static_cast<uint8_t>((at + 0x80 - kFirstFreeCode) % (256 - kFirstFreeCode) + kFirstFreeCode);
        if (!encoding.charOf(code)) free.push_back(code);
    }
    return free;
}

/// A code for a glyph of the face's font that its encoding lacks, given by the copy of the font; nothing when none
/// is left.
std::optional<uint8_t> NewCode(const AppearCtx& ctx, FaceGlyphs& glyphs, char16_t c) {
    std::vector<FaceFonts::Copy>& copies = glyphs.fonts->copies;
    if (!glyphs.copy) {
        const ObjHandle dict = AppearFontDict(ctx, *ctx.font);
        const FontEncodingPtr encoding = FontEncoding::Of(ctx.font->baseFont, dict);
        // Fonts of the same name and encoding that hold nothing else are one; any other is copied as it is.
        const bool plain =
            ObjIsNull(ObjDictFind(dict, key::Widths)) && ObjIsNull(ObjDictFind(dict, key::FontDescriptor));
        const uint64_t source = plain ? 0 : ObjIdentity(dict);
        const auto same = [&](const FaceFonts::Copy& copy) {
            return copy.source == source && copy.baseFont == ctx.font->baseFont && *copy.encoding == *encoding;
        };
        auto copy = std::ranges::find_if(copies, same);
        if (copy == copies.end()) {
            copy = copies.insert(copies.end(), {source, ctx.font->baseFont, encoding, FreeCodes(*encoding), {}, {}});
        }
        glyphs.copy = static_cast<size_t>(copy - copies.begin());
    }
    FaceFonts::Copy& copy = copies[*glyphs.copy];
    const auto given = std::ranges::find(copy.codes, c, &std::pair<uint8_t, char16_t>::second);
    if (given != copy.codes.end()) return given->first;
    if (copy.freeCodes.empty()) return std::nullopt;
    const uint8_t code = copy.freeCodes.front();
    copy.freeCodes.erase(copy.freeCodes.begin());
    copy.codes.emplace_back(code, c);
    return code;
}

/// A resource name for a fallback font that no font of the face's resources has.
Atom FallbackName(const AppearCtx& ctx, const FaceGlyphs& glyphs, const FaceFonts::Fallback& fallback) {
    std::string base{fallback.info.name.view()};
    std::erase_if(base, [](char c) {
        return c <= ' ' || c > '~' || std::string_view{"()<>[]{}/%#"}.find(c) != std::string_view::npos;
    });
    if (base.empty()) base = "Fallback";
    const auto taken = [&](Atom name) {
        if (name == FontResName(*ctx.font)) return true;
        for (const ObjHandle resources : {ctx.keptResources, ctx.defaultResources}) {
            if (!ObjIsNull(ObjDictFind(ObjDictFind(resources, key::Font), name))) return true;
        }
        return std::ranges::count(glyphs.fallbacks, name, &std::pair<size_t, Atom>::second) > 0;
    };
    Atom name = CoreAtomFromString(base);
    for (int suffix = 1; taken(name); ++suffix) name = CoreAtomFromString(base + std::to_string(suffix));
    return name;
}

/// The face's place for the fallback font, and the two bytes of the glyph's code in it.
std::pair<size_t, std::string> FallbackCode(const AppearCtx& ctx, FaceGlyphs& glyphs, const CharDraw& draw,
                                            char32_t c) {
    std::vector<FaceFonts::Fallback>& fallbacks = glyphs.fonts->fallbacks;
    auto fallback = std::ranges::find(fallbacks, draw.fallbackFont, &FaceFonts::Fallback::font);
    if (fallback == fallbacks.end()) {
        fallback =
            fallbacks.insert(fallbacks.end(), {draw.fallbackFont, ToolsFallbackFontInfo(draw.fallbackFont), {}, {}});
    }
    const auto shared = static_cast<size_t>(fallback - fallbacks.begin());
    auto used = std::ranges::find(glyphs.fallbacks, shared, &std::pair<size_t, Atom>::first);
    if (used == glyphs.fallbacks.end()) {
        const Atom name = FallbackName(ctx, glyphs, *fallback);
        used = glyphs.fallbacks.insert(glyphs.fallbacks.end(), {shared, name});
    }
    auto glyph = std::ranges::find(fallback->glyphs, draw.glyph, &FaceFonts::Used::glyph);
    if (glyph == fallback->glyphs.end()) {
        glyph = fallback->glyphs.insert(fallback->glyphs.end(), {draw.glyph, c, (draw.width * 1000).Round()});
    }
    const auto code = static_cast<uint16_t>(glyph - fallback->glyphs.begin() + 1);
    return {static_cast<size_t>(used - glyphs.fallbacks.begin()),
            {static_cast<char>(code >> 8), static_cast<char>(code)}};
}

void AppendInteger(ObjHandle array, int32_t value) {
    ObjArrayAppend(array, ObjNewInteger(ObjGetDoc(array), Storage::Direct, value));
}

/// The font's /Encoding with the given codes added to its /Differences.
ObjHandle EncodingWithCodes(ObjDoc doc, ObjHandle old, const FaceFonts::Copy& copy, const FontState& metrics) {
    const ObjHandle encoding = ObjNewDict(doc, Storage::Direct);
    ObjDictPutName(encoding, key::Type, key::Encoding);
    if (const Atom base = ObjIsName(old) ? ObjNameOf(old) : ObjDictGetName(old, key::BaseEncoding))
        ObjDictPutName(encoding, key::BaseEncoding, base);
    const ObjHandle differences = ObjDictGetArray(encoding, key::Differences);
    for (const ObjHandle entry : ObjElements(ObjDictFind(old, key::Differences)))
        ObjArrayAppend(differences, ObjCopyToDoc(doc, entry, Sharing::Share));
    int32_t next = -1;
    for (const auto& [code, c] : copy.codes) {
        if (code != next) AppendInteger(differences, code);
        next = code + 1;
        ObjArrayAppend(differences, ObjNewName(doc, Storage::Direct, CoreAtomFromString(metrics.newGlyphName(c))));
    }
    return encoding;
}

/// The font's /Widths over a range that takes in the given codes too. A font without them gets those that it is
/// measured by, for every code.
void WidenWidths(ObjHandle target, ObjHandle font, const FaceFonts::Copy& copy, const FontState& metrics) {
    const bool own = ObjIsArray(ObjDictFind(font, key::Widths));
    const std::vector<ObjHandle> widths = ObjElements(ObjDictFind(font, key::Widths));
    const int32_t first = own ? ObjDictGetInteger(font, key::FirstChar).value_or(0) : 0;
    const int32_t missing = ObjDictGetInteger(ObjDictFind(font, key::FontDescriptor), key::MissingWidth).value_or(0);
    int32_t low = first, high = own ? first + static_cast<int32_t>(widths.size()) - 1 : 255;
    for (const auto& [code, c] : copy.codes) {
        low = std::min<int32_t>(low, code);
        high = std::max<int32_t>(high, code);
    }
    const ObjDoc doc = ObjGetDoc(target);
    const ObjHandle widened = ObjNewArray(doc, Storage::Direct);
    for (int32_t code = low; code <= high; ++code) {
        const auto given = std::ranges::find(copy.codes, code, &std::pair<uint8_t, char16_t>::first);
        if (given != copy.codes.end()) {
            AppendInteger(widened, (metrics.drawOf(given->second).width * 1000).Round());
        } else if (code >= first && code - first < std::ssize(widths)) {
            ObjArrayAppend(widened, ObjCopyToDoc(doc, widths[code - first], Sharing::Share));
        } else if (!own) {
            AppendInteger(widened,
                          (metrics.firstGlyph(std::string(1, static_cast<char>(code)), false).width * 1000).Round());
        } else {
            AppendInteger(widened, missing);
        }
    }
    ObjDictPutInteger(target, key::FirstChar, low);
    ObjDictPutInteger(target, key::LastChar, high);
    ObjDictPut(target, key::Widths, widened);
}

/// Makes the copy of the font, or brings it up to date with the codes given since.
void WriteCopy(ObjDoc doc, FaceFonts::Copy& copy, ObjHandle font) {
    if (!ObjIsNull(copy.dict) && copy.written == copy.codes.size()) return;
    if (ObjIsNull(copy.dict)) {
        copy.dict = ObjNewDict(doc, Storage::Indirect);
        for (const ObjEntry& entry : ObjEntries(font)) {
            if (entry.key == key::Encoding || entry.key == key::Widths || entry.key == key::FirstChar ||
                entry.key == key::LastChar) {
                continue;
            }
            ObjDictPut(copy.dict, entry.key, ObjCopyToDoc(doc, entry.value, Sharing::Share));
        }
    }
    const FontState metrics = AppearLoadFont(copy.baseFont, 1_fx, font);
    ObjDictPut(copy.dict, key::Encoding, EncodingWithCodes(doc, ObjDictFind(font, key::Encoding), copy, metrics));
    if (ObjIsArray(ObjDictFind(font, key::Widths)) || FontDictIsEmbedded(font))
        WidenWidths(copy.dict, font, copy, metrics);
    copy.written = copy.codes.size();
}

}  // namespace

std::shared_ptr<FaceFonts> FaceFontsOfDoc(ObjDoc doc) {
    return TryOr(std::shared_ptr<FaceFonts>{}, [&] {
        const ModelDoc model = ModelDocFromObjDoc(doc);
        // Only a document that the plug-in keeps an index of holds them; it is freed as the document closes.
        FieldIndex* index = FieldIndex::Find(model);
        if (!index || index->closing) return std::shared_ptr<FaceFonts>{};
        if (!index->faceFonts) index->faceFonts = std::make_shared<FaceFonts>();
        return index->faceFonts;
    });
}

void AppearShowPieces(AppearCtx& ctx, std::string_view bytes, size_t step, std::string_view mark) {
    size_t at = 0;
    do {
        std::string_view piece = bytes.substr(at, step);
        // Bytes that begin as the mark does would be read as UTF-16.
        if (mark.empty() && StrIsMarked(piece)) piece = piece.substr(0, 1);
        AppearEmit(ctx, "%s Tj", std::string{mark}.append(piece));
        at += piece.size();
    } while (at < bytes.size());
}

void AppearShowRuns(AppearCtx& ctx, const FontState& font, std::string_view text, size_t step) {
    constexpr size_t kOwn = SIZE_MAX;
    const std::u16string units = TextStrToUtf16({text, Encoding::Utf16});
    size_t selected = kOwn, runFont = kOwn;
    std::string run;
    bool shown = false;
    const auto select = [&](size_t entry) {
        const Atom name = entry == kOwn ? FontResName(*ctx.font) : ctx.glyphs->fallbacks[entry].second;
        AppearEmit(ctx, "%n %f Tf", name, font.size());
        selected = entry;
    };
    // A Japanese font takes its characters in UTF-16.
    const bool composite = font.isDoubleByte();
    const auto flush = [&] {
        if (run.empty()) return;
        if (runFont != selected) select(runFont);
        if (runFont == kOwn && !composite) {
            AppearShowPieces(ctx, run, step, "");
        } else {
            AppearShowPieces(ctx, run, kCodeBytesPerShow, kUtf16Mark);
        }
        run.clear();
        shown = true;
    };
    for (size_t at = 0; at < units.size(); ++at) {
        const size_t first = at;
        char32_t c = units[at];
        if (const auto pair = at + 1 < units.size() ? CharOfSurrogates(c, units[at + 1]) : std::nullopt) {
            c = *pair;
            ++at;
        }
        CharDraw draw = font.drawOf(c);
        if (draw.way == CharDraw::Way::NewCode) {
            // Once the copy has no code left for it, the glyph is drawn as a font without it would draw it.
            if (const auto code = NewCode(ctx, GlyphsOf(ctx), static_cast<char16_t>(c))) {
                draw.code = code;
            } else {
                draw = font.drawWithoutOwnGlyph(c);
            }
        }
        if (draw.way == CharDraw::Way::Fallback) {
            auto [entry, code] = FallbackCode(ctx, GlyphsOf(ctx), draw, c);
            if (entry != runFont) flush();
            runFont = entry;
            run += code;
        } else if (composite || draw.code) {
            if (runFont != kOwn) flush();
            runFont = kOwn;
            if (!composite) {
                run += static_cast<char>(*draw.code);
                continue;
            }
            for (size_t unit = first; unit <= at; ++unit) {
                run += {static_cast<char>(units[unit] >> 8), static_cast<char>(units[unit])};
            }
        }
    }
    flush();
    if (!shown) AppearShowPieces(ctx, "", step, composite ? kUtf16Mark : "");
    if (selected != kOwn) select(kOwn);
}

void AppearProvideGlyphFonts(ObjHandle fonts, const AppearCtx& ctx, ObjHandle fontDict) {
    if (!ctx.glyphs) return;
    const ObjDoc doc = ObjGetDoc(fonts);
    FaceGlyphs& glyphs = *ctx.glyphs;
    if (glyphs.copy && ObjIsDict(fontDict)) {
        FaceFonts::Copy& copy = glyphs.fonts->copies[*glyphs.copy];
        WriteCopy(doc, copy, fontDict);
        ObjDictPut(fonts, FontResName(*ctx.font), copy.dict);
    }
    for (const auto& [shared, name] : glyphs.fallbacks) {
        FaceFonts::Fallback& fallback = glyphs.fonts->fallbacks[shared];
        FallbackFontWrite(doc, fallback);
        ObjDictPut(fonts, name, fallback.dict);
    }
}

}  // namespace folivo::forms
