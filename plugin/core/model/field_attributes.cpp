/*
 * Works out the kind of a field and reads and writes its plain attributes and its value as text.
 * The kind comes from the field's type and flags, and one table turns it into the word that
 * scripts use and back. Getters take the nearest entry on the way up the tree, while setters first
 * compare with what is in force and write only a difference. A value given as text becomes an
 * object of the wanted type for FieldSetValue, unless it matches an option, which is then chosen
 * by index.
 */
#include "plugin/core/model/field_attributes.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/options.h"

namespace folivo::forms {
namespace {

ObjHandle NearestEntry(FieldNode node, Atom key) {
    for (; FieldNodeIsValid(node); node = FieldNodeGetParent(node)) {
        // Having the key is enough to end the climb, whatever its value: an empty TU on a kid
        // hides the TU of its parent.
        if (ObjDictHasKey(FieldNodeGetObj(node), key)) return ObjDictGet(FieldNodeGetObj(node), key);
    }
    return {};
}

int32_t InheritedInteger(FieldNode node, Atom key) {
    const ObjHandle entry = FieldGetInherited(node, key);
    // An entry of another type counts as 0, just like a missing one, so callers cannot tell the
    // two apart.
    return ObjGetType(entry) == ObjType::Integer ? ObjGetInteger(entry) : 0;
}

/// 0 is written only where removing the node's own entry would leave an inherited one in force.
void SetCount(FieldNode node, Atom key, int32_t count) {
    const ObjHandle dict = FieldNodeGetObj(node);
    if (count == 0 && ObjDictHasKey(dict, key)) return ObjDictRemove(dict, key);
    if (count != InheritedInteger(node, key)) ObjDictPutInteger(dict, key, count);
}

// The atoms are held by reference, so each lookup reads their current values.
constexpr std::pair<std::string_view, const Atom&> kKindNames[] = {
    {"text", key::Text},         {"button", key::Button},
    {"checkbox", key::CheckBox}, {"radiobutton", key::RadioButton},
    {"combobox", key::ComboBox}, {"listbox", key::ListBox},
    {"signature", key::Sig},
};

/// The text of a name or string value: PDF text, or for a name the bytes that NameValueEncoding gives.
TextStr ValueText(ObjType type, std::string_view text) {
    if (type == ObjType::String) return TextStrConvert(TextStrNew(text, Encoding::PdfText), Encoding::PdfText);
    return TextStrNew(text, NameValueEncoding());
}

}  // namespace

Atom FieldNodeGetKind(FieldNode node) {
    const Atom type = FieldNodeGetType(node);
    const FieldFlags flags = FieldNodeGetFieldFlags(node);
    if (type == key::Tx) return key::Text;
    if (type == key::Ch) return flags.has(FieldFlag::Combo) ? key::ComboBox : key::ListBox;
    // Types other than Tx, Ch and Btn are their own kind, including kNoAtom for a node without a
    // type.
    if (type != key::Btn) return type;
    // PushButton is tested before Radio, so a button with both flags is a push button.
    if (flags.has(FieldFlag::PushButton)) return key::Button;
    return flags.has(FieldFlag::Radio) ? key::RadioButton : key::CheckBox;
}

bool FieldNodeIsPushButton(FieldNode node) { return FieldNodeGetKind(node) == key::Button; }

Atom FieldGetKind(ModelAnnot widget) {
    const FieldNode node = FieldNodeFromAnnot(widget);
    // Only a valid annotation without a node goes on to the dictionary test below.
    if (FieldNodeIsValid(node) || !ModelAnnotIsValid(widget)) return FieldNodeGetKind(node);

    // A push button works without a name.
    const ObjHandle dict = ModelAnnotGetObj(widget);
    const ObjHandle flags = ObjDictGetInheritedKey(dict, key::Ff);
    // All three conditions must hold: the type is Btn, Ff is an integer, and the push button flag
    // is set in it. FT and Ff may each come from a different dictionary up the Parent chain.
    const bool isPushButton = ObjNameOf(ObjDictGetInheritedKey(dict, key::FT)) == key::Btn &&
                              ObjGetType(flags) == ObjType::Integer &&
                              FieldFlags::FromWord(ObjGetInteger(flags)).has(FieldFlag::PushButton);
    return isPushButton ? key::Button : kNoAtom;
}

std::string_view FieldTypeName(FieldNode node) {
    const Atom kind = FieldNodeGetKind(node);
    for (const auto& [name, known] : kKindNames) {
        if (known == kind) return name;
    }
    return CoreAtomToString(kind);
}

Atom FieldKindFromName(std::string_view name) {
    for (const auto& [known, kind] : kKindNames) {
        // The match is exact and case counts: "text" is found, "Text" gives kNoAtom.
        if (known == name) return kind;
    }
    return kNoAtom;
}

ObjHandle ObjDictGetInheritedKey(ObjHandle dict, Atom key) {
    // `visited` ends the climb when the Parent links form a loop, and a Parent that is no
    // dictionary ends it too.
    for (ObjVisited visited; ObjIsDict(dict) && visited.FirstVisit(dict); dict = ObjDictGet(dict, key::Parent)) {
        if (ObjDictHasKey(dict, key)) return ObjDictGet(dict, key);
    }
    return {};
}

ObjHandle PageDictGetShownBox(ObjHandle page) {
    const ObjHandle box = ObjDictGetInheritedKey(page, key::CropBox);
    return ObjIsNull(box) ? ObjDictGetInheritedKey(page, key::MediaBox) : box;
}

int32_t PageDictGetRotate(ObjHandle page) {
    // The number is not brought into the range 0 to 270: a stored 450 comes back as 450.
    return TryOr(0, [&] { return ObjGetInteger(ObjDictGetInheritedKey(page, key::Rotate)); });
}

std::string FieldGetFullName(ModelAnnot widget) { return std::string{FieldNodeGetName(FieldNodeFromAnnot(widget))}; }

TextStr FieldGetUserName(FieldNode node) { return TextStrFromObj(NearestEntry(node, key::TU)); }

TextStr FieldGetMappingName(FieldNode node) { return TextStrFromObj(NearestEntry(node, key::TM)); }

void FieldSetUserName(FieldNode node, const TextStr& name) {
    if (!FieldNodeIsValid(node)) return;
    // A pure widget has its name written on the field above it. The comparison below looks at that
    // dictionary's own TU alone, so a name equal to an inherited one is still written.
    const ObjHandle dict = FieldNodeGetObj(FieldNodeAbovePureWidget(node));
    // A name that has the stored one's characters keeps its bytes.
    const bool unchanged =
        ObjDictHasKey(dict, key::TU) && TextStrEqual(name, TextStrFromObj(ObjDictGet(dict, key::TU)));
    if (name.empty() || !unchanged)
        ObjDictPut(dict, key::TU, name.empty() ? ObjHandle{} : TextStrToObj(ObjGetDoc(dict), name));
}

int32_t FieldGetMaxLen(FieldNode node) { return InheritedInteger(node, key::MaxLen); }

void FieldSetMaxLen(FieldNode node, int32_t length) {
    // The comparison is with the length in force, inherited or not, so setting the same length
    // again neither writes nor marks the appearance.
    if (!FieldNodeIsValid(node) || length == FieldGetMaxLen(node)) return;
    // A negative length counts as 0, which stands for no limit set.
    SetCount(node, key::MaxLen, length > 0 ? length : 0);
    FieldMarkNeedsAppearance(node);
}

int32_t FieldGetTopIndex(FieldNode node) { return InheritedInteger(node, key::TI); }

void FieldSetTopIndex(FieldNode node, int32_t index) {
    if (!FieldNodeIsValid(node) || index == FieldGetTopIndex(node)) return;
    if (index >= 0) SetCount(node, key::TI, index);
    FieldMarkNeedsAppearance(node);
}

TextStr FieldValueText(ObjHandle value) {
    if (ObjIsName(value) && AppLanguageIsJapanese()) return {ObjValueToText(value), Encoding::Host};
    const TextStr text = TextStrFromObj(value);
    return {StrTerminated(text.bytes()), text.encoding()};
}

std::optional<std::string> FieldGetValueString(ModelAnnot widget) {
    const ObjHandle value = FieldGetValue(FieldNodeFromAnnot(widget));
    // No value and an empty value stay distinct: the first gives nullopt, the second an empty
    // string. The encoding is not returned with the bytes, so a caller who needs it must know the
    // value's type.
    return ObjIsNull(value) ? std::nullopt : std::optional{std::string{FieldValueText(value).bytes()}};
}

bool FieldSetValueFromText(ModelAnnot widget, ObjType type, std::string_view text) {
    const FieldNode node = FieldNodeFromAnnot(widget);
    if (!FieldNodeIsValid(node)) return false;
    const ObjDoc doc = FieldNodeGetObjDoc(node);
    // Empty text is handled as Null for whichever type was asked, and so ends in the default case,
    // which sets a null value.
    switch (text.empty() ? ObjType::Null : type) {
        case ObjType::Integer: return FieldSetValue(node, ObjNewInteger(doc, Storage::Direct, StrToInt(text)));
        case ObjType::Real: return FieldSetValue(node, ObjNewFixed(doc, Storage::Direct, SupTextToFixed(text)));
        // Only the first character counts, and only a small t gives true: "true" is true, "True"
        // and "1" are false.
        case ObjType::Boolean: return FieldSetValue(node, ObjNewBoolean(doc, Storage::Direct, text.starts_with('t')));
        case ObjType::Name:
        // Names and strings leave the switch, because their text may be that of an option.
        case ObjType::String: break;
        default: return FieldSetValue(node, {});
    }

    const TextStr value = ValueText(type, text);
    // Index 0 is a real option, so only a negative result means that none matched. The option is
    // set by its index, and `type` then has no say in what is stored.
    if (const int32_t option = ChoiceFindTextIndex(node, value); option >= 0) return ChoiceSetIndex(node, option);
    return FieldSetValue(node, type == ObjType::Name
                                   ? ObjNewName(doc, Storage::Direct, CoreAtomFromString(value.bytes()))
                                   : ObjNewString(doc, Storage::Direct, value.bytes()));
}

}  // namespace folivo::forms
