#include "plugin/fields/appearance/face_glyphs.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/base/text.h"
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

FaceGlyphs& GlyphsOf(AppearCtx& ctx) {
    if (!ctx.glyphs) ctx.glyphs = std::make_shared<FaceGlyphs>();
    return *ctx.glyphs;
}

Atom NameOf(const AppearFont& font) {
    return font.resourceName ? font.resourceName : FontResNameFromBase(font.baseFont);
}

/// A code for a glyph of the font that its encoding lacks: one that the encoding leaves without a glyph. Nothing when
/// none is left, or when the face's codes were given for another font.
std::optional<uint8_t> NewCode(AppearCtx& ctx, FaceGlyphs& glyphs, char16_t c) {
    if (glyphs.copied && (glyphs.copied->baseFont != ctx.font->baseFont || NameOf(*glyphs.copied) != NameOf(*ctx.font)))
        return std::nullopt;
    const auto given = std::ranges::find(glyphs.newCodes, c, &std::pair<uint8_t, char16_t>::second);
    if (given != glyphs.newCodes.end()) return given->first;
    const FontEncodingPtr encoding = FontEncoding::Of(ctx.font->baseFont, AppearFontDict(ctx, *ctx.font));
    // The upper half first, where other readers look for what is not ASCII.
    for (int at = 0; at < 256 - kFirstFreeCode; ++at) {
        const auto byte = static_cast<uint8_t>((at + 0x80 - kFirstFreeCode) % (256 - kFirstFreeCode) + kFirstFreeCode);
        if (encoding->charOf(byte) || std::ranges::count(glyphs.newCodes, byte, &std::pair<uint8_t, char16_t>::first))
            continue;
        glyphs.copied = *ctx.font;
        glyphs.newCodes.emplace_back(byte, c);
        return byte;
    }
    return std::nullopt;
}

/// A resource name for a fallback font that no font of the face's resources has.
Atom FallbackName(const AppearCtx& ctx, int32_t font) {
    std::string base{ToolsFallbackFontInfo(font).name.view()};
    std::erase_if(base, [](char c) {
        return c <= ' ' || c > '~' || std::string_view{"()<>[]{}/%#"}.find(c) != std::string_view::npos;
    });
    if (base.empty()) base = "Fallback";
    const auto taken = [&](Atom name) {
        if (name == NameOf(*ctx.font)) return true;
        for (const ObjHandle resources : {ctx.keptResources, ctx.defaultResources}) {
            if (!ObjIsNull(ObjDictFind(ObjDictFind(resources, key::Font), name))) return true;
        }
        return ctx.glyphs && std::ranges::count(ctx.glyphs->fallbacks, name, &FaceGlyphs::Fallback::resourceName) > 0;
    };
    Atom name = CoreAtomFromString(base);
    for (int suffix = 1; taken(name); ++suffix) name = CoreAtomFromString(base + std::to_string(suffix));
    return name;
}

/// The fallback font's entry and the code of the glyph in it, two bytes.
std::pair<size_t, std::string> FallbackCode(AppearCtx& ctx, const CharDraw& draw, char32_t c) {
    FaceGlyphs& glyphs = GlyphsOf(ctx);
    auto fallback = std::ranges::find(glyphs.fallbacks, draw.fallbackFont, &FaceGlyphs::Fallback::font);
    if (fallback == glyphs.fallbacks.end()) {
        const Atom name = FallbackName(ctx, draw.fallbackFont);
        fallback = glyphs.fallbacks.insert(glyphs.fallbacks.end(), {draw.fallbackFont, name, {}});
    }
    auto used = std::ranges::find(fallback->glyphs, draw.glyph, &FaceGlyphs::Used::glyph);
    if (used == fallback->glyphs.end()) {
        used = fallback->glyphs.insert(fallback->glyphs.end(), {draw.glyph, c, (draw.width * 1000).Round()});
    }
    const auto code = static_cast<uint16_t>(used - fallback->glyphs.begin() + 1);
    return {static_cast<size_t>(fallback - glyphs.fallbacks.begin()),
            {static_cast<char>(code >> 8), static_cast<char>(code)}};
}

void AppendInteger(ObjHandle array, int32_t value) {
    ObjArrayAppend(array, ObjNewInteger(ObjGetDoc(array), Storage::Direct, value));
}

/// The font's /Encoding with the new codes added to its /Differences.
ObjHandle EncodingWithCodes(ObjDoc doc, ObjHandle old, const FaceGlyphs& glyphs) {
    const ObjHandle encoding = ObjNewDict(doc, Storage::Direct);
    ObjDictPutName(encoding, key::Type, key::Encoding);
    if (const Atom base = ObjIsName(old) ? ObjNameOf(old) : ObjDictGetName(old, key::BaseEncoding))
        ObjDictPutName(encoding, key::BaseEncoding, base);
    const ObjHandle differences = ObjDictGetArray(encoding, key::Differences);
    for (const ObjHandle entry : ObjElements(ObjDictFind(old, key::Differences)))
        ObjArrayAppend(differences, ObjCopyToDoc(doc, entry, Sharing::Share));
    int32_t next = -1;
    for (const auto& [code, c] : glyphs.newCodes) {
        if (code != next) AppendInteger(differences, code);
        next = code + 1;
        ObjArrayAppend(differences, ObjNewName(doc, Storage::Direct, CoreAtomFromString(GlyphNameOf(c))));
    }
    return encoding;
}

/// The font's /Widths over a range that takes in the new codes too.
void WidenWidths(ObjHandle copy, ObjHandle font, const FaceGlyphs& glyphs) {
    const std::vector<ObjHandle> widths = ObjElements(ObjDictFind(font, key::Widths));
    const int32_t first = ObjDictGetInteger(font, key::FirstChar).value_or(0);
    const int32_t missing = ObjDictGetInteger(ObjDictFind(font, key::FontDescriptor), key::MissingWidth).value_or(0);
    int32_t low = first, high = first + static_cast<int32_t>(widths.size()) - 1;
    for (const auto& [code, c] : glyphs.newCodes) {
        low = std::min<int32_t>(low, code);
        high = std::max<int32_t>(high, code);
    }
    const FontState metrics = AppearLoadFont(glyphs.copied->baseFont, 1_fx, font);
    const ObjDoc doc = ObjGetDoc(copy);
    const ObjHandle widened = ObjNewArray(doc, Storage::Direct);
    for (int32_t code = low; code <= high; ++code) {
        const auto given = std::ranges::find(glyphs.newCodes, code, &std::pair<uint8_t, char16_t>::first);
        if (given != glyphs.newCodes.end()) {
            AppendInteger(widened, (metrics.drawOf(given->second).width * 1000).Round());
        } else if (code >= first && code - first < std::ssize(widths)) {
            ObjArrayAppend(widened, ObjCopyToDoc(doc, widths[code - first], Sharing::Share));
        } else {
            AppendInteger(widened, missing);
        }
    }
    ObjDictPutInteger(copy, key::FirstChar, low);
    ObjDictPutInteger(copy, key::LastChar, high);
    ObjDictPut(copy, key::Widths, widened);
}

/// A copy of the font whose encoding gives the new codes.
ObjHandle CopyWithNewCodes(ObjDoc doc, ObjHandle font, const FaceGlyphs& glyphs) {
    const ObjHandle copy = ObjNewDict(doc, Storage::Direct);
    for (const ObjEntry& entry : ObjEntries(font)) {
        if (entry.key == key::Encoding || entry.key == key::Widths || entry.key == key::FirstChar ||
            entry.key == key::LastChar) {
            continue;
        }
        ObjDictPut(copy, entry.key, ObjCopyToDoc(doc, entry.value, Sharing::Share));
    }
    ObjDictPut(copy, key::Encoding, EncodingWithCodes(doc, ObjDictFind(font, key::Encoding), glyphs));
    if (ObjIsArray(ObjDictFind(font, key::Widths))) WidenWidths(copy, font, glyphs);
    return copy;
}

}  // namespace

void AppearShowPieces(AppearCtx& ctx, std::string_view bytes, size_t step, std::string_view mark) {
    size_t at = 0;
    do {
        std::string_view piece = bytes.substr(at, step);
        // Bytes that begin as the mark does would be read as UTF-16.
        if (mark.empty() && StrIsMarked(piece)) piece = piece.substr(0, 1);
        AppearEmit(ctx, "%s Tj", {std::string{mark}.append(piece)});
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
        const Atom name = entry == kOwn ? NameOf(*ctx.font) : ctx.glyphs->fallbacks[entry].resourceName;
        AppearEmit(ctx, "%n %f Tf", {name, font.size()});
        selected = entry;
    };
    const auto flush = [&] {
        if (run.empty()) return;
        if (runFont != selected) select(runFont);
        if (runFont == kOwn) {
            AppearShowPieces(ctx, run, step, "");
        } else {
            AppearShowPieces(ctx, run, kCodeBytesPerShow, kUtf16Mark);
        }
        run.clear();
        shown = true;
    };
    for (size_t at = 0; at < units.size(); ++at) {
        char32_t c = units[at];
        if (c >= 0xD800 && c < 0xDC00 && at + 1 < units.size() && units[at + 1] >= 0xDC00 && units[at + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10 | (units[++at] - 0xDC00));
        }
        CharDraw draw = font.drawOf(c);
        if (draw.way == CharDraw::Way::NewCode) {
            if (const auto code = NewCode(ctx, GlyphsOf(ctx), static_cast<char16_t>(c))) {
                draw.code = code;
            } else {
                draw.code = font.encoding().placeholderCode();
            }
        }
        if (draw.way == CharDraw::Way::Fallback) {
            auto [entry, code] = FallbackCode(ctx, draw, c);
            if (entry != runFont) flush();
            runFont = entry;
            run += code;
        } else if (draw.code) {
            if (runFont != kOwn) flush();
            runFont = kOwn;
            run += static_cast<char>(*draw.code);
        }
    }
    flush();
    if (!shown) AppearShowPieces(ctx, "", step, "");
    if (selected != kOwn) select(kOwn);
}

void AppearProvideGlyphFonts(ObjHandle fonts, const AppearCtx& ctx, ObjHandle fontDict) {
    if (!ctx.glyphs) return;
    const ObjDoc doc = ObjGetDoc(fonts);
    const FaceGlyphs& glyphs = *ctx.glyphs;
    if (glyphs.copied && ObjIsDict(fontDict)) {
        ObjDictPut(fonts, NameOf(*glyphs.copied), CopyWithNewCodes(doc, fontDict, glyphs));
    }
    for (const FaceGlyphs::Fallback& fallback : glyphs.fallbacks) {
        ObjDictPut(fonts, fallback.resourceName, FallbackFontBuild(doc, fallback));
    }
}

}  // namespace folivo::forms
