// The sixteen fonts that the plug-in can create in a form's default resources.
#pragma once

#include <functional>
#include <string>

#include "plugin/core/model/upcalls.h"
#include "plugin/fields/appearance/context.h"
#include "sdk/document.h"

namespace folivo::forms {

// FontDictBaseFont, FontResNameFromBase and FormGetDRFontForDoc are declared in plugin/core/model/upcalls.h, for the
// model.

struct StandardFont {
    Atom baseFont;
    Atom resourceName;
};

/// Fills the table of fonts. Call it once the key atoms exist.
void DRFontTableInit();

/// kNoAtom for a name outside the table.
Atom FontBaseFromResName(Atom resourceName);
/// Whether the table has the font.
bool FontIsStandardBase(Atom baseFont);

/// The name under which a font dictionary goes into resources: its /Name, else that of its base font.
Atom FontDictResName(ObjHandle font);

/// The name by which content selects the font: its name in the default resources, else its base font's standard one.
Atom FontResName(AppearFont font);

/// The dictionary that default resources hold for a font: the one of its resource name, or, for a font outside the
/// table, any of its base font. The null object when there is none.
ObjHandle ResourcesFindFont(ObjHandle resources, AppearFont font);

/// The dictionary of the font that an appearance's content selects: the one that the resources it keeps hold, else
/// the field's, else the form's, else the form's for its base font. The null object when none has it.
ObjHandle AppearFontDict(const AppearCtx& ctx, AppearFont font);

/// The form's dictionary for a base font under its standard name; the null object when it has none.
ObjHandle FormFindDRFont(ObjDoc doc, Atom baseFont);

/// The form's dictionary for a base font, which is created, with the form itself if need be, when the table has
/// the font. The null object for any other font that the form lacks, and for a Japanese one that cannot be made.
ObjHandle FormGetDRFont(ObjDoc doc, Atom baseFont);

/// Each code at which the form's Latin fonts differ from the standard Latin encoding, with the glyph that it draws.
void ForEachDocEncodingGlyph(const std::function<void(uint8_t code, const std::string& glyph)>& visit);

/// A new dictionary for a font of the table, as the form's resources get it; it is stored nowhere. The null object
/// for a composite font that cannot be made.
ObjHandle FormBuildFont(ObjDoc doc, Atom baseFont);

/// The PDFDocEncoding dictionary that the form's Latin fonts share, built at first use; the null object on failure.
ObjHandle FormGetDocEncoding(ObjDoc doc);

}  // namespace folivo::forms
