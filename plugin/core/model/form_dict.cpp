/*
 * Finds, completes and updates the interactive-form dictionary in the document's catalog, and
 * reads the form's default text state from it. FormDictGetOrEnsure hands out a usable form and has
 * FormDictEnsure make one where there is none. FormDictIsValid is the gate that the functions for
 * attributes and text state pass first. FormDictWriteDA brings Q, the fonts in DR and then DA into
 * line with a text state, writes only what differs and reports the changes in a single event.
 */
#include "plugin/core/model/form_dict.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

/// Just below 0.8, so that 0.8 itself passes however it was rounded.
constexpr Fixed kLowestVersion = Fixed::FromRaw(0xCCCB);

Attrs FormDictSetQuadding(ObjHandle form, Quadding quadding) {
    const auto number = static_cast<int32_t>(quadding);
    // An absent Q counts as 0, so asking for 0 writes nothing to a form without one.
    if (ObjDictHasKey(form, key::Q) ? ObjDictGetInteger(form, key::Q) == number : number == 0) return {};
    ObjDictPutInteger(form, key::Q, number);
    return Attr::Q;
}

Attrs FormDictAddFont(ObjHandle form, ObjHandle font) {
    const Atom baseFont = FontDictBaseFont(font);
    if (!baseFont) return {};
    const Atom ownName = ObjDictGetName(font, key::Name);
    // FormDictWriteDA picks the resource name by the same rule. The two must agree, or DA would
    // name a font that DR does not list.
    const Atom name = ownName ? ownName : FontResNameFromBase(baseFont);
    const ObjHandle fonts = ObjDictGetDirectDict(ObjDictGetDirectDict(form, key::DR), key::Font);
    // Only the very same font counts as listed; another one under this name is replaced.
    if (ObjEqual(ObjDictGet(fonts, name), font)) return {};
    ObjDictPut(fonts, name, font);
    return Attr::DR;
}

}  // namespace

ObjHandle FormDictGet(ModelDoc doc) {
    const ObjHandle form = doc ? ObjDictGet(ObjDocGetRoot(ModelDocGetObjDoc(doc)), key::FoliForm) : ObjHandle{};
    return ObjIsDict(form) ? form : ObjHandle{};
}

ObjHandle FormDictOfObj(ObjHandle object) {
    return ObjIsIndirect(object) ? FormDictGet(ObjGetModelDoc(object)) : ObjHandle{};
}

bool FormDictIsRefused(ObjHandle form) {
    // A form without a number takes the limit itself, which is not below it, and passes. In 16.16
    // fixed point 0.8 is 52428 or 52429, depending on rounding, and the limit is 52427, so both
    // pass while 0.7 is refused.
    return ObjDictGetFixed(form, key::FoliForm).value_or(kLowestVersion) < kLowestVersion;
}

bool FormDictIsValid(ObjHandle form) { return ObjIsArray(ObjDictFind(form, key::Fields)) && !FormDictIsRefused(form); }

bool DocHasFormDict(ModelDoc doc) { return FormDictIsValid(FormDictGet(doc)); }

ObjHandle FormDictEnsure(ModelDoc doc) {
    return TryOr({}, [&] {
        const ObjHandle form = ObjDictGetDict(ObjDocGetRoot(ModelDocGetObjDoc(doc)), key::FoliForm, Storage::Indirect);
        if (FormDictIsRefused(form)) return form;
        // Fields must exist before FormDictWriteDA is called, which does nothing for a form that
        // FormDictIsValid turns down.
        ObjDictGetArray(form, key::Fields);
        TextState state = TextStateDefault();
        FormDictWriteDA(form, state);
        FieldEventData event{.doc = doc};
        BroadcastFire(Broadcast::FormCreated, event);
        return form;
    });
}

ObjHandle FormDictGetOrEnsure(ModelDoc doc) {
    const ObjHandle form = FormDictGet(doc);
    // FormDictEnsure hands back a refused form as well, so its answer is checked once more.
    return FormDictIsValid(form) ? form : FormDictOrNull(FormDictEnsure(doc));
}

Atom InheritBitToKey(Attr attr) {
    switch (attr) {
        case Attr::DV: return key::DV;
        case Attr::V: return key::V;
        case Attr::DA: return key::DA;
        case Attr::OH: return key::OH;
        case Attr::DR: return key::DR;
        case Attr::Q: return key::Q;
        case Attr::VT: return key::VT;
    }
    return kNoAtom;
}

ObjHandle FormDictGetAttr(ObjHandle form, Attr attr) {
    return FormDictIsValid(form) ? ObjDictGet(form, InheritBitToKey(attr)) : ObjHandle{};
}

TextState TextStateDefault() { return {.baseFont = key::Helvetica}; }

TextState TextStateReadForField(FieldNode node) {
    return TryOr(TextStateDefault(), [&] { return TextStateGetForField(node); });
}

Quadding QuaddingFromObj(ObjHandle quadding) {
    if (ObjGetType(quadding) != ObjType::Integer) return Quadding::Left;
    const int32_t number = ObjGetInteger(quadding);
    return number == 1 || number == 2 ? static_cast<Quadding>(number) : Quadding::Left;
}

void FormDictGetTextState(ObjHandle form, TextState& state) {
    // `state` then stays as the caller passed it.
    if (!FormDictIsValid(form)) return;
    // Without a DA the scaling and the matrix stay zero, so FormDictWriteDA finds a difference
    // from an ordinary state and writes a DA.
    state = {.horizontalScaling = 0_fx, .matrix = {.a = 0_fx, .d = 0_fx}};
    if (const ObjHandle appearance = ObjDictGet(form, key::DA); ObjIsString(appearance)) {
        state = TextStateParseDA(appearance);
        const ObjHandle fonts = ObjDictFind(ObjDictGet(form, key::DR), key::Font);
        // A DA that names no font raises the same error as a DR without fonts.
        if (!ObjIsDict(fonts) || !state.fontResource) Raise(kErrBadFormEntry);
        state.baseFont = FontDictBaseFont(ObjDictGet(fonts, state.fontResource));
    }
    // Set last, because the parsed DA replaces the whole state and the alignment is not part of
    // DA.
    state.quadding = QuaddingFromObj(ObjDictGet(form, key::Q));
}

void FormDictWriteDA(ObjHandle form, TextState& state) {
    if (!FormDictIsValid(form)) return;
    const ModelDoc doc = ObjGetModelDoc(form);
    const ObjHandle font = FormGetDRFontForDoc(doc, state.baseFont);
    Attrs changed = FormDictSetQuadding(form, state.quadding);
    if (!ObjIsDict(font)) Raise(kErrBadArgument);
    changed |= FormDictAddFont(form, font);

    // The name under which the font has just been listed.
    const Atom ownName = ObjDictGetName(font, key::Name);
    state.fontResource = ownName ? ownName : FontResNameFromBase(state.baseFont);
    TextStateFixColors(state);

    TextState current;
    // Read back only now: it raises when DR has no fonts, and `state` needs its resource name and
    // fixed colours for the two to compare equal. Q is written already, so a difference left here
    // is one of DA.
    FormDictGetTextState(form, current);
    if (current != state) {
        ObjDictPutString(form, key::DA, TextStateWriteOps(state));
        changed |= Attr::DA;
    }
    if (changed.empty()) return;
    FieldEventData event{.doc = doc, .changedAttrs = changed};
    BroadcastFire(Broadcast::AttrsChanged, event);
}

void FormDictMarkWidgetCheck(ObjHandle form) {
    // A form that has the mark already is not written again.
    if (FormDictIsValid(form) && !ObjDictHasKey(form, key::PrivateWa)) ObjDictPutBoolean(form, key::PrivateWa, true);
}

void FormDictTouchVo(FieldNode node) {
    const ObjHandle form = FieldNodeGetFormDict(node);
    if (!ObjIsDict(form)) return;
    const ObjHandle passwords = ObjDictGetArray(form, key::PrivateVo);
    // The field's dictionary is listed, also when `node` is just one of its widgets.
    const ObjHandle field = FieldNodeGetObj(FieldNodeGetField(node));
    // Removed before it is appended, so that a field stands in the list once however often its
    // value changes: [A B] becomes [B A] when A is touched.
    ObjArrayRemove(passwords, field);
    ObjArrayAppend(passwords, field);
}

}  // namespace folivo::forms
