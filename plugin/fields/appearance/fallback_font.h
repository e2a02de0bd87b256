// A fallback font of the system as a face embeds it: a composite font whose codes count the glyphs drawn, with a
// subset of the font's program, the glyphs' widths and the characters that they stand for.
#pragma once

#include "plugin/fields/appearance/face_glyphs.h"

namespace folivo::forms {

/// Whether fallback fonts can be embedded at all: the system has the data that names their character collection.
bool FallbackFontsUsable();

/// Makes the Type 0 font dictionary, indirect, or brings it up to date with the glyphs drawn since: what it holds of
/// the glyphs is made anew, and what it held goes. Without a program, where the subset cannot be made, other readers
/// choose a font of their own by its name.
void FallbackFontWrite(ObjDoc doc, FaceFonts::Fallback& fallback);

}  // namespace folivo::forms
