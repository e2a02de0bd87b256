// The system's fonts that draw what a face's own font cannot: found through the font configuration, read with
// FreeType, cut down to the glyphs drawn with HarfBuzz's subsetter.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <hb-subset.h>
#include <hb.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/siblings/tools.h"

namespace folivo::host {
namespace {

/// Tables of a whole TrueType font, without those of shaping: a face draws one glyph to a code. Its characters stay
/// mapped, so that the program serves on its own too.
constexpr hb_tag_t kKeptTables[] = {
    HB_TAG('h', 'e', 'a', 'd'), HB_TAG('h', 'h', 'e', 'a'), HB_TAG('l', 'o', 'c', 'a'), HB_TAG('m', 'a', 'x', 'p'),
    HB_TAG('c', 'v', 't', ' '), HB_TAG('p', 'r', 'e', 'p'), HB_TAG('g', 'l', 'y', 'f'), HB_TAG('h', 'm', 't', 'x'),
    HB_TAG('f', 'p', 'g', 'm'), HB_TAG('c', 'm', 'a', 'p'), HB_TAG('O', 'S', '/', '2'), HB_TAG('n', 'a', 'm', 'e'),
    HB_TAG('p', 'o', 's', 't'),
};

/// One font file of the system, opened when a character first needs it.
struct SystemFont {
    std::string path;
    int index = 0;
    FcCharSet* chars = nullptr;
    bool opened = false;
    /// Null when the file cannot be read or holds no TrueType outlines.
    FT_Face face = nullptr;
    hb_face_t* subsetSource = nullptr;
    FallbackFontInfo info;
};

int32_t Thousandths(FT_Face face, FT_Long units) {
    return static_cast<int32_t>(units * 1000 / (face->units_per_EM ? face->units_per_EM : 1000));
}

class FallbackFonts {
public:
    static FallbackFonts& Get() {
        // Found once a run, and kept to its end: the font configuration and its files do not change meanwhile.
        static auto& fonts = *new FallbackFonts;
        return fonts;
    }

    FallbackGlyph glyph(char32_t c) {
        const std::lock_guard lock{mutex_};
        const auto [found, added] = glyphs_.try_emplace(c);
        if (added) found->second = find(c);
        return found->second;
    }

    FallbackFontInfo info(int32_t font) {
        const std::lock_guard lock{mutex_};
        return usable(font) ? fonts_[font].info : FallbackFontInfo{};
    }

    HostText subset(int32_t font, std::span<const uint32_t> glyphs, std::span<uint32_t> renumbered) {
        const std::lock_guard lock{mutex_};
        if (!usable(font) || renumbered.size() != glyphs.size()) return {};
        SystemFont& system = fonts_[font];
        if (!system.subsetSource) {
            hb_blob_t* blob = hb_blob_create_from_file_or_fail(system.path.c_str());
            if (!blob) return {};
            hb_face_t* face = hb_face_create(blob, system.index);
            hb_blob_destroy(blob);
            // Made ready once for the many subsets that follow.
            system.subsetSource = hb_subset_preprocess(face);
            hb_face_destroy(face);
        }
        hb_subset_input_t* input = hb_subset_input_create_or_fail();
        if (!input) return {};
        const std::unique_ptr<hb_subset_input_t, decltype(&hb_subset_input_destroy)> owned{input,
                                                                                           hb_subset_input_destroy};
        hb_set_t* kept = hb_subset_input_glyph_set(input);
        for (const uint32_t glyph : glyphs) hb_set_add(kept, glyph);
        hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        hb_set_clear(dropped);
        hb_set_invert(dropped);
        for (const hb_tag_t tag : kKeptTables) hb_set_del(dropped, tag);
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_NO_HINTING);

        hb_subset_plan_t* plan = hb_subset_plan_create_or_fail(system.subsetSource, input);
        if (!plan) return {};
        const std::unique_ptr<hb_subset_plan_t, decltype(&hb_subset_plan_destroy)> ownedPlan{plan,
                                                                                             hb_subset_plan_destroy};
        const hb_map_t* mapping = hb_subset_plan_old_to_new_glyph_mapping(plan);
        for (size_t at = 0; at < glyphs.size(); ++at) renumbered[at] = hb_map_get(mapping, glyphs[at]);
        hb_face_t* result = hb_subset_plan_execute_or_fail(plan);
        if (!result) return {};
        hb_blob_t* bytes = hb_face_reference_blob(result);
        unsigned length = 0;
        const char* data = hb_blob_get_data(bytes, &length);
        HostText program{std::string_view{data, length}};
        hb_blob_destroy(bytes);
        hb_face_destroy(result);
        return program;
    }

private:
    FallbackFonts() {
        if (!FcInit() || FT_Init_FreeType(&library_) != 0) return;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // In the order of preference, and only those that add characters to the ones before them.
        FcFontSet* sorted = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy(pattern);
        for (int at = 0; sorted && at < sorted->nfont; ++at) {
            FcChar8* file = nullptr;
            FcCharSet* chars = nullptr;
            int index = 0;
            FcBool outline = FcFalse;
            if (FcPatternGetString(sorted->fonts[at], FC_FILE, 0, &file) != FcResultMatch ||
                FcPatternGetCharSet(sorted->fonts[at], FC_CHARSET, 0, &chars) != FcResultMatch) {
                continue;
            }
            FcPatternGetInteger(sorted->fonts[at], FC_INDEX, 0, &index);
            FcPatternGetBool(sorted->fonts[at], FC_OUTLINE, 0, &outline);
            if (!outline) continue;
            fonts_.push_back({reinterpret_cast<const char*>(file), index, FcCharSetCopy(chars)});
        }
        if (sorted) FcFontSetDestroy(sorted);
    }

    /// Opens the font at first use; a file that cannot be read, or that has no TrueType outlines, is passed over.
    bool usable(int32_t font) {
        if (font < 0 || font >= std::ssize(fonts_)) return false;
        SystemFont& system = fonts_[font];
        if (std::exchange(system.opened, true)) return system.face != nullptr;
        FT_Face face = nullptr;
        if (FT_New_Face(library_, system.path.c_str(), system.index, &face) != 0) return false;
        FT_ULong length = 0;
        const bool outlines = FT_IS_SFNT(face) && FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &length) == 0;
        const char* name = FT_Get_Postscript_Name(face);
        if (!outlines || !name) {
            FT_Done_Face(face);
            return false;
        }
        system.face = face;
        FallbackFontInfo& info = system.info;
        info.name = HostText{name};
        info.ascent = Thousandths(face, face->ascender);
        info.descent = Thousandths(face, face->descender);
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        info.capHeight = os2 && os2->version >= 2 ? Thousandths(face, os2->sCapHeight) : info.ascent;
        info.stemV = os2 ? 10 + 220 * std::max(0, os2->usWeightClass - 50) / 900 : 80;
        const FT_BBox& box = face->bbox;
        info.box[0] = Thousandths(face, box.xMin);
        info.box[1] = Thousandths(face, box.yMin);
        info.box[2] = Thousandths(face, box.xMax);
        info.box[3] = Thousandths(face, box.yMax);
        return true;
    }

    FallbackGlyph find(char32_t c) {
        for (int32_t font = 0; font < std::ssize(fonts_); ++font) {
            if (!FcCharSetHasChar(fonts_[font].chars, c) || !usable(font)) continue;
            FT_Face face = fonts_[font].face;
            const FT_UInt glyph = FT_Get_Char_Index(face, c);
            FT_Fixed advance = 0;
            if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) continue;
            return {font, glyph, Thousandths(face, advance)};
        }
        return {};
    }

    std::mutex mutex_;
    FT_Library library_ = nullptr;
    std::vector<SystemFont> fonts_;
    std::unordered_map<char32_t, FallbackGlyph> glyphs_;
};

}  // namespace

FallbackGlyph ToolsFallbackGlyph(char32_t c) { return FallbackFonts::Get().glyph(c); }

FallbackFontInfo ToolsFallbackFontInfo(int32_t font) { return FallbackFonts::Get().info(font); }

HostText ToolsFallbackSubset(int32_t font, std::span<const uint32_t> glyphs, std::span<uint32_t> newGlyphs) {
    return FallbackFonts::Get().subset(font, glyphs, newGlyphs);
}

}  // namespace folivo::host
