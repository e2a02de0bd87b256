/*
 * Carries the icons of an FDF's button into a widget of the importing document. One key is chosen
 * to lead, the icons it names are copied or built from pages, and they go with a valid icon fit
 * into the widget's properties, which are read, changed and written back as one record. The widget
 * is written at the very end, so an early return leaves it as it was.
 */
#include "plugin/exchange/fdf/button_icons.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/exchange/fdf/fetch.h"
#include "plugin/fields/types/push_button.h"

namespace folivo::forms {
namespace {

// Accepts 0 and 1 themselves and what lies between: 0.5 passes, while 1.5, a negative number or an
// object that is no number gives nothing.
std::optional<Fixed> ShareOf(ObjHandle number) {
    const ObjType type = ObjGetType(number);
    if (type != ObjType::Integer && type != ObjType::Real) return std::nullopt;
    const Fixed share = ObjGetFixed(number);
    return share >= 0_fx && share <= 1_fx ? std::optional{share} : std::nullopt;
}

/// Nothing unless all of it is there and in range.
std::optional<IconFitRecord> IconFitOf(ObjHandle dict) {
    const Atom when = ObjDictGetName(dict, key::SW), how = ObjDictGetName(dict, key::S);
    const std::vector<ObjHandle> position = ObjElements(ObjDictFind(dict, key::A));
    // With both names present, A [0.5 1] makes a record; [0.5] and [0.5 2] make none, so the
    // widget keeps its old fit rather than getting half of a new one.
    if (!when || !how || position.size() != 2) return std::nullopt;
    const std::optional<Fixed> x = ShareOf(position[0]), y = ShareOf(position[1]);
    return x && y ? std::optional{IconFitRecord{when, how, *x, *y}} : std::nullopt;
}

/// The named page as a Form XObject of the importing document, which is also where the name is looked up when the
/// reference's own file cannot be had. Null without such a page.
ObjHandle FDFAppearanceFromRef(const ImportContext& context, ObjHandle reference) {
    const ObjHandle name = ObjDictFind(reference, key::Name);
    if (!ObjIsString(name)) return {};
    // Held to the end of the function, because the page is still being read from this file while
    // the XObject is made.
    const FetchedDoc file = context.files->Fetch(ObjDictGet(reference, key::F));
    // An error on the way counts as a missing page, so one bad reference doesn't end the import.
    return TryOr({}, [&]() -> ObjHandle {
        for (const Atom treeName : {key::Pages, key::Templates}) {
            const NameTree tree = ModelDocGetNameTree(file.doc ? file.doc : context.doc, treeName);
            const ObjHandle page =
                ModelNameTreeIsValid(tree) ? ModelNameTreeGet(tree, ObjGetString(name)) : ObjHandle{};
            if (ObjIsDict(page)) return FormXObjectFromPageObj(ModelDocGetObjDoc(context.doc), page);
        }
        return {};
    });
}

/// One face of the field's AP or APRef in the document's store; null without it.
ObjHandle IconOf(const ImportContext& context, ObjHandle fdfField, Atom face) {
    const Atom source = FDFLeadingIconKey(fdfField);
    const ObjHandle entry = ObjDictFind(ObjDictGet(fdfField, source), face);
    if (source == key::APRef) return FDFAppearanceFromRef(context, entry);
    // An entry that is no stream, such as a dictionary of states, counts as no icon.
    return ObjIsStream(entry) ? ObjCopyToDoc(ModelDocGetObjDoc(context.doc), entry, Sharing::Copy) : ObjHandle{};
}

}  // namespace

// The mere presence of a key decides, not its contents: an AP without usable icons still keeps
// APRef from being tried.
Atom FDFLeadingIconKey(ObjHandle fdfField) {
    if (ObjDictHasKey(fdfField, key::AP)) return key::AP;
    return ObjDictHasKey(fdfField, key::APRef) ? key::APRef : key::IF;
}

void FDFImportButtonIcons(const ImportContext& context, ModelAnnot widget, ObjHandle fdfField) {
    if (FieldGetKind(widget) != key::Button) return;
    const bool fitOnly = FDFLeadingIconKey(fdfField) == key::IF;
    const std::optional<IconFitRecord> fit = IconFitOf(ObjDictGet(fdfField, key::IF));
    // With IF in the lead and no valid fit there is nothing to apply. A bad IF beside AP or APRef
    // is merely passed over.
    if (fitOnly && !fit) return;

    // Starts from what the widget has, so properties that the FDF says nothing of are written back
    // unchanged.
    WidgetRecord record = ButtonGetProps(widget);
    auto& button = std::get<ButtonProps>(record.typePart);
    if (!fitOnly) {
        button.icons[ButtonProps::kNormal] = IconOf(context, fdfField, key::N);
        // Without a normal icon the rest is dropped too, including a valid fit.
        if (ObjIsNull(button.icons[ButtonProps::kNormal])) return;
        // These two may be null and are stored even so: an FDF that gives just the normal icon
        // clears the widget's old down and rollover icons.
        button.icons[ButtonProps::kDown] = IconOf(context, fdfField, key::D);
        button.icons[ButtonProps::kRollover] = IconOf(context, fdfField, key::R);
    }
    if (fit) button.iconFit = *fit;
    ButtonSetProps(widget, record);
}

}  // namespace folivo::forms
