// The two Japanese composite fonts: their widths and their descendant fonts.
#pragma once

#include "sdk/objects.h"

namespace folivo::forms {

/// The width of a character at size 1 in the gothic or the mincho font.
Fixed CJKGlyphWidth(char16_t unit, bool gothic);

/// The name of a composite font's descendant; kNoAtom for any other base font.
Atom FontCIDFontName(Atom baseFont);

/// A new /DescendantFonts array for one of the two base fonts. The null object where the system lacks the data that
/// names the fonts' character collection: then the fonts cannot be made.
ObjHandle FormBuildCIDFont(ObjDoc doc, Atom baseFont);

}  // namespace folivo::forms
