// The glyphs that a face draws beyond the codes of its font's encoding: glyphs of the font itself, to which a copy of
// the font in the face's own resources gives codes, and glyphs of fallback fonts of the system, which the face embeds
// as subsets. The field's /DA and the form's /DR stay as they are.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "plugin/fields/appearance/context.h"
#include "plugin/fields/appearance/font_metrics.h"

namespace folivo::forms {

struct FaceGlyphs {
    struct Used {
        uint32_t glyph;
        char32_t c;
        /// In thousandths of the font size.
        int32_t width;
    };
    struct Fallback {
        int32_t font;
        Atom resourceName;
        /// The glyphs drawn, each by its index plus one as its code.
        std::vector<Used> glyphs;
    };

    /// The font whose copy gives codes, and the codes that it gives, each with its character.
    std::optional<AppearFont> copied;
    std::vector<std::pair<uint8_t, char16_t>> newCodes;
    std::vector<Fallback> fallbacks;
};

/// Shows bytes in pieces of at most `step`, each marked with `mark`, which is empty or the UTF-16 mark. An empty text
/// is one empty piece. An unmarked piece that begins with the bytes of the mark is shown a byte at first.
void AppearShowPieces(AppearCtx& ctx, std::string_view bytes, size_t step, std::string_view mark);

/// Shows a marked UTF-16 text of a one-byte font in runs: the codes of the context's font where it has them or its
/// copy can give them, the glyphs of fallback fonts for the rest, and the placeholder where no font has a glyph.
/// Pieces of the font's own codes have at most `step` bytes. The font is selected again at the end.
void AppearShowRuns(AppearCtx& ctx, const FontState& font, std::string_view text, size_t step);

/// Puts into a face's own /Font resources, a direct dictionary, what its glyphs need: under the name of the copied
/// font a copy of `fontDict` with codes for its new glyphs, and each fallback font as a subset of the glyphs drawn.
void AppearProvideGlyphFonts(ObjHandle fonts, const AppearCtx& ctx, ObjHandle fontDict);

}  // namespace folivo::forms
