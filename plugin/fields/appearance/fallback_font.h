// A fallback font of the system as a face embeds it: a composite font whose codes count the glyphs drawn, with a
// subset of the font's program, the glyphs' widths and the characters that they stand for.
#pragma once

#include "plugin/fields/appearance/face_glyphs.h"

namespace folivo::forms {

/// Whether fallback fonts can be embedded at all: the system has the data that names their character collection.
bool FallbackFontsUsable();

/// The Type 0 font dictionary, indirect. Without a program, where the subset cannot be made, other readers choose a
/// font of their own by its name.
ObjHandle FallbackFontBuild(ObjDoc doc, const FaceGlyphs::Fallback& fallback);

}  // namespace folivo::forms
