// The glyphs that a face draws beyond the codes of its font's encoding: glyphs of the font itself, to which a copy of
// the font gives codes, and glyphs of fallback fonts of the system, embedded as subsets. The faces of a document
// share these fonts, which grow with what they draw. The field's /DA and the form's /DR stay as they are.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plugin/fields/appearance/context.h"
#include "plugin/fields/appearance/font_metrics.h"
#include "sdk/tools.h"

namespace folivo::forms {

struct FaceFonts {
    /// A glyph that a code of a fallback font draws.
    struct Used {
        uint32_t glyph;
        char32_t c;
        /// In thousandths of the font size.
        int32_t width;
    };
    /// A copy of a font of the form whose encoding gives codes to glyphs that the font's own lacks.
    struct Copy {
        /// The font dictionary copied, by its identity; 0 for one that its base font and encoding say all of.
        uint64_t source;
        Atom baseFont;
        FontEncodingPtr encoding;
        /// The codes that its encoding leaves without a glyph, still to be given.
        std::vector<uint8_t> freeCodes;
        std::vector<std::pair<uint8_t, char16_t>> codes;
        /// Made once a face needs it; it then holds the first `written` codes.
        ObjHandle dict;
        size_t written = 0;
    };
    /// A composite font of a fallback font, whose codes count its glyphs from 1.
    struct Fallback {
        int32_t font;
        FallbackFontInfo info;
        std::vector<Used> glyphs;
        /// Made once a face needs it; it then holds the first `written` glyphs.
        ObjHandle dict;
        size_t written = 0;
        /// Its name in the file, which stays as it grows.
        Atom name = kNoAtom;
    };

    std::vector<Copy> copies;
    std::vector<Fallback> fallbacks;
    /// The glyphs of the font programs that the document's fonts embed, by the font's identity.
    std::unordered_map<uint64_t, std::shared_ptr<const GlyphRepertoire>> programs;
    /// A standard font that embeds its program, by the font's identity: the standard font's metrics in its encoding,
    /// and those metrics with the program's glyphs.
    std::unordered_map<uint64_t,
                       std::pair<std::shared_ptr<const FontState::Metrics>, std::shared_ptr<const FontState::Metrics>>>
        embeddedStandard;
};

/// The fonts that the faces of the object store's document share; null for a store of no document.
std::shared_ptr<FaceFonts> FaceFontsOfDoc(ObjDoc doc);

/// What one face draws with.
struct FaceGlyphs {
    /// The document's, or the face's own when it is laid out without one.
    std::shared_ptr<FaceFonts> fonts;
    /// The copy of the face's font, by its place in the fonts.
    std::optional<size_t> copy;
    /// The fallback fonts, by their place in the fonts, each with the name by which the face selects it.
    std::vector<std::pair<size_t, Atom>> fallbacks;
};

/// Shows bytes in pieces of at most `step`, each marked with `mark`, which is empty or the UTF-16 mark. An empty text
/// is one empty piece. An unmarked piece that begins with the bytes of the mark is shown a byte at first.
void AppearShowPieces(AppearCtx& ctx, std::string_view bytes, size_t step, std::string_view mark);

/// Shows a marked UTF-16 text of a one-byte font in runs: the codes of the context's font where it has them or its
/// copy can give them, the glyphs of fallback fonts for the rest, and the placeholder where no font has a glyph.
/// Pieces of the font's own codes have at most `step` bytes. The font is selected again at the end.
void AppearShowRuns(AppearCtx& ctx, const FontState& font, std::string_view text, size_t step);

/// Puts into a face's own /Font resources, a direct dictionary, what its glyphs need: under the name of its font the
/// copy of `fontDict` that gives codes to its new glyphs, and each fallback font under its name. Brings the shared
/// fonts up to date with what the faces draw.
void AppearProvideGlyphFonts(ObjHandle fonts, const AppearCtx& ctx, ObjHandle fontDict);

}  // namespace folivo::forms
