// A field's text state: its /DA, /DR and /Q, its own or inherited.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/strings.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/fields/appearance/resource_fonts.h"
#include "plugin/fields/appearance/text_state.h"

namespace folivo::forms {
namespace {

// Starts empty; the callers add the font that they need right after.
void GiveOwnResources(FieldNode node) {
    FieldNodeSetAttr(node, Attr::DR, ObjNewDict(FieldNodeGetObjDoc(node), Storage::Direct));
}

/// Puts the font into the field's resources, unless its name is taken, and answers that name; kNoAtom for no font.
Atom FieldAddFontResource(FieldNode node, ObjHandle font) {
    // A font whose base font cannot be told is not added, and WriteDA then keeps the current font.
    if (!FontDictBaseFont(font)) return kNoAtom;
    if (ObjIsNull(FieldGetInheritable(node, Attr::DR))) GiveOwnResources(node);
    const ObjHandle resources = FieldGetInheritable(node, Attr::DR);
    if (!ObjIsDict(resources)) Raise(kErrBadFormEntry);

    const Atom name = FontDictResName(font);
    const ObjHandle fonts = ObjDictGetDirectDict(resources, key::Font);
    // A font already under this name stays, and the name is answered all the same, so a /DA that
    // uses it selects the font found there.
    if (!ObjDictHasKey(fonts, name)) ObjDictPut(fonts, name, font);
    return name;
}

/// Adds a font for a name that the field's resources lack, and answers it.
ObjHandle SupplyMissingFont(FieldNode node, Atom name) {
    const ObjDoc doc = FieldNodeGetObjDoc(node);
    const Atom standard = FontBaseFromResName(name);
    ObjHandle font = FormGetDRFont(doc, standard ? standard : key::Helvetica);
    if (!standard) {
        // The form's Helvetica may serve other fields, so the missing name is given to a copy and
        // not to the shared dictionary.
        font = ObjCopyToDoc(doc, font, Sharing::Copy);
        ObjDictPutName(font, key::Name, name);
    }
    // With a /DR of its own, the field receives the font itself instead of adding it to resources
    // that it inherits.
    if (!FieldNodeHasAttr(node, Attr::DR)) GiveOwnResources(node);
    FieldAddFontResource(node, font);
    return font;
}

// Goes down through kids that are fields and stops at each widget; the node passed in is not
// rebuilt itself.
void RefreshWidgetsBelow(FieldNode node) {
    for (const FieldNode kid : FieldNodeGetKids(node)) {
        if (FieldNodeIsWidget(kid)) {
            FieldRebuildOrReset(kid);
        } else {
            RefreshWidgetsBelow(kid);
        }
    }
}

void InheritEverything(FieldNode node) {
    bool removed = false;
    for (const Attr attr : {Attr::DA, Attr::DR, Attr::Q}) {
        if (!FieldNodeHasAttr(node, attr)) continue;
        FieldNodeSetAttr(node, attr, {});
        removed = true;
    }
    // A field that had none of the three already inherits them, so its widgets are left alone.
    if (removed) RefreshWidgetsBelow(node);
}

// `wanted` is a copy, because its font may have to give way: the resource name comes from the
// field's resources, and a font that cannot be added is replaced by the current one while size and
// colours still change.
void WriteDA(FieldNode node, TextState wanted, const TextState& current) {
    if (wanted.baseFont != current.baseFont) {
        wanted.fontResource = FieldAddFontResource(node, FormGetDRFont(FieldNodeGetObjDoc(node), wanted.baseFont));
        if (!wanted.fontResource) {
            wanted.baseFont = current.baseFont;
            wanted.fontResource = current.fontResource;
        }
    }
    if (FieldNodeHasAttr(node, Attr::DA)) {
        // The field's own /DA is removed first, so that reading the state shows what it would
        // inherit. If that is already what is wanted, no own entry is written.
        FieldNodeSetAttr(node, Attr::DA, {});
        // What the field would inherit may be malformed, which is no reason to leave it without a /DA.
        if (TryOr(false, [&] { return TextStateGetForField(node) == wanted; })) return;
    }
    const std::string ops = StrTrim(TextStateWriteOps(wanted));
    FieldNodeSetAttr(node, Attr::DA, ObjNewString(FieldNodeGetObjDoc(node), Storage::Direct, ops));
}

}  // namespace

TextState TextStateGetForField(FieldNode node) {
    TextState state = TextStateDefault();
    if (const ObjHandle da = FieldGetInheritable(node, Attr::DA); ObjIsString(da)) {
        state = TextStateParseDA(da);
    } else {
        // Also reached when the entry found is not a string; `state` then keeps the defaults.
        FormDictWriteDA(FieldNodeGetFormDict(node), state);
    }

    const ObjHandle fonts = ObjDictFind(FieldGetInheritable(node, Attr::DR), key::Font);
    if (!ObjIsDict(fonts) || !state.fontResource) Raise(kErrBadFormEntry);
    const ObjHandle font = ObjDictGet(fonts, state.fontResource);
    // Reading can therefore change the document: an entry that is missing or no dictionary is
    // supplied on the spot.
    state.baseFont = FontDictBaseFont(ObjIsDict(font) ? font : SupplyMissingFont(node, state.fontResource));

    // Comes after the /DA, whose parsing replaces the whole state, quadding included.
    state.quadding = QuaddingFromObj(FieldGetInheritable(node, Attr::Q));
    return state;
}

void TextStateSetForField(FieldNode node, const TextState* state) {
    if (!FieldNodeIsValid(node)) return;
    if (!state) return InheritEverything(node);
    if (!FormDictIsValid(FieldNodeGetFormDict(node)) || !TextStateIsValid(*state)) Raise(kErrBadArgument);

    TextState wanted = *state;
    TextStateFixColors(wanted);
    // A DA that cannot be read gives way to the one wanted.
    TextState current = TextStateReadForField(node);
    if (wanted == current) return;

    if (wanted.quadding != current.quadding) {
        // Brought into line so that the comparison below sees only what /DA holds; a change of
        // quadding alone leaves the /DA as it is.
        current.quadding = wanted.quadding;
        const auto quadding = static_cast<int32_t>(wanted.quadding);
        FieldNodeSetAttr(node, Attr::Q, ObjNewInteger(FieldNodeGetObjDoc(node), Storage::Direct, quadding));
    }
    if (wanted != current) WriteDA(node, wanted, current);
    // Must follow the writes above, since the widgets are rebuilt from the attributes just set.
    RefreshWidgetsBelow(node);
    FieldMarkNeedsAppearance(node);
}

}  // namespace folivo::forms
