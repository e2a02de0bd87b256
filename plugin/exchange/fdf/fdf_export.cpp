#include "plugin/exchange/fdf/fdf_export.h"

#include <algorithm>
#include <ranges>

#include "platform/text/code_page.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_name.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/field_walk.h"
#include "plugin/exchange/fdf/locations.h"
#include "plugin/fields/types/captions.h"
#include "plugin/fields/types/push_button.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

// Choosing the fields

struct NamedField : WalkedField {
    /// The node's full name.
    std::string_view name;
    /// Its place in the walk.
    size_t turn = 0;
};

struct ExportedField : NamedField {
    bool withAppearance = false;
    /// Read once for the choice and the writing; null where no value is written.
    ObjHandle value;
    /// The value in the FDF, copied while it is at hand; else null.
    ObjHandle copy;
};

struct Selection {
    /// In the order of their names.
    std::vector<ExportedField> fields;
    bool shiftJis = false;
};

/// The inner array of a list [[null key...]]; null for any other list.
ObjHandle KeysForAllFields(ObjHandle list) {
    if (!ObjIsArray(list) || ObjArrayLength(list) != 1) return {};
    const ObjHandle keys = ObjArrayGet(list, 0);
    return ObjIsArray(keys) && ObjArrayLength(keys) >= 2 && ObjIsNull(ObjArrayGet(keys, 0)) ? keys : ObjHandle{};
}

/// Where a required field is empty, it is left out and noted in `firstEmpty` when it comes before the one noted there.
std::optional<ExportedField> Admit(const NamedField& field, const FDFExportParams& params, NoExportFields noExport,
                                   bool hasList, std::optional<NamedField>& firstEmpty) {
    const FieldFlags flags = FieldNodeGetFieldFlags(field.node);
    if (noExport == NoExportFields::LeaveOut && flags.has(FieldFlag::NoExport)) return {};
    if (params.skipPasswords && flags.has(FieldFlag::Password)) return {};
    if (!ObjIsNull(field.keys)) return ExportedField{field};

    const bool isButton = FieldNodeIsPushButton(field.node);
    const bool withAppearance = isButton || FieldNodeGetType(field.node) == key::Sig;
    if (withAppearance && !hasList) return {};
    if (isButton) return ExportedField{field, withAppearance};
    const ObjHandle value = FieldGetValue(field.node);
    if (params.checkRequired && flags.has(FieldFlag::Required) && FieldValueIsEmpty(value)) {
        if (!firstEmpty || field.turn < firstEmpty->turn) firstEmpty = field;
        return {};
    }
    if (!params.includeEmpty && ObjIsNull(value)) return {};
    return ExportedField{field, withAppearance, value};
}

bool NameComesBefore(std::string_view a, std::string_view b) { return StrCompare(a, b) < 0; }

bool NameIsUtf16(const NamedField& field) { return StrIsMarked(field.name); }

/// Of equal names the newest comes first.
std::vector<NamedField> SortByName(const std::vector<WalkedField>& walked) {
    std::vector<NamedField> fields;
    fields.reserve(walked.size());
    for (size_t turn = walked.size(); turn-- > 0;) {
        fields.push_back({walked[turn], FieldNodeGetName(walked[turn].node), turn});
    }
    std::ranges::stable_sort(fields, NameComesBefore, &NamedField::name);
    return fields;
}

/// The field that the FDF is to name though the walk did not collect it, as collected after all others.
std::optional<ExportedField> SubmitButton(const std::vector<ExportedField>& fields, const FDFExportParams& params,
                                          ObjHandle keys, size_t turn) {
    const auto isTheButton = [&](const ExportedField& field) {
        return field.name == params.submitButton && FieldNodeIsPushButton(field.node);
    };
    if (params.submitButton.empty() || std::ranges::any_of(fields, isTheButton)) return {};
    const FieldNode button = FieldFindByName(params.doc, params.submitButton);
    if (!button) return {};
    return ExportedField{{{button, keys}, FieldNodeGetName(button), turn}, false, FieldGetValue(button)};
}

/// Adds the button to the fields, which are in the order of the names that the walk met. StrCompare orders UTF-16
/// names among themselves and other names among themselves, but a mix of the two not consistently: there the order
/// depends on what is sorted, so the collected fields are sorted again by themselves.
void Arrange(std::vector<ExportedField>& fields, const std::optional<ExportedField>& button, bool mixedNames) {
    if (!mixedNames) {
        if (!button) return;
        fields.insert(std::ranges::lower_bound(fields, button->name, NameComesBefore, &ExportedField::name), *button);
        return;
    }
    if (button) fields.push_back(*button);
    std::ranges::sort(fields, std::ranges::greater{}, &ExportedField::turn);
    std::ranges::stable_sort(fields, NameComesBefore, &ExportedField::name);
}

ObjHandle CopyObject(ObjDoc fdf, ObjHandle object) {
    if (ObjIsNull(object)) return {};
    const ObjHandle copy = ObjCopyToDoc(fdf, object, Sharing::Copy);
    if (ObjIsNull(copy)) Raise(FdfError::ExportFailed);
    return copy;
}

/// Of a string, its bytes as they stand, in the field's own dictionary.
ObjHandle CopyValue(ObjDoc fdf, ObjHandle value) {
    return ObjIsString(value) ? ObjNewString(fdf, Storage::Direct, ObjGetString(value)) : CopyObject(fdf, value);
}

Selection Select(const FDFExportParams& params, NoExportFields noExport, ObjDoc fdf) {
    ObjHandle keys = KeysForAllFields(params.fields);
    const bool hasList = ObjIsNull(keys) && ObjIsArray(params.fields) && ObjArrayLength(params.fields) > 0;

    Selection selection{.shiftJis = params.encoding == key::ShiftJis};
    std::optional<NamedField> firstEmpty;
    const std::vector<WalkedField> walked =
        FieldWalk(params.doc, hasList ? params.fields : ObjHandle{}, params.onlyListed);
    // Sorted before the values are read: a form's names tend to follow the order in which its objects lie.
    const std::vector<NamedField> named = SortByName(walked);
    const auto utf16Names = std::ranges::count_if(named, NameIsUtf16);
    for (NamedField field : named) {
        if (!hasList) field.keys = keys;
        std::optional<ExportedField> admitted = Admit(field, params, noExport, hasList, firstEmpty);
        if (!admitted) continue;
        if (!params.encoding && ObjIsNull(keys) && ValueIsUtf16(admitted->value)) selection.shiftJis = true;
        if (!selection.shiftJis || !ObjIsString(admitted->value)) admitted->copy = CopyValue(fdf, admitted->value);
        selection.fields.push_back(*admitted);
    }
    // Every field has been through the walk, and the user is told of the empty required field that comes first in its
    // order, as a walk that stopped there would have told.
    if (firstEmpty) FieldRefuseEmpty(firstEmpty->node, params.view);
    // The button goes with the list entry of the walk's last field.
    if (hasList && !walked.empty()) keys = walked.back().keys;
    const std::optional<ExportedField> button = SubmitButton(selection.fields, params, keys, walked.size());
    const auto names = std::ssize(named) + (button ? 1 : 0);
    const auto utf16 = utf16Names + (button && NameIsUtf16(*button) ? 1 : 0);
    Arrange(selection.fields, button, utf16 != 0 && utf16 != names);
    return selection;
}

// Writing them

/// Makes the field dictionaries of one FDF, all but their names.
class FieldWriter {
public:
    FieldWriter(ObjDoc fdf, bool shiftJis) : fdf_(fdf), shiftJis_(shiftJis) {}

    ObjHandle Write(const ExportedField& field) const {
        const ObjHandle dict = ObjNewDict(fdf_, Storage::Direct);
        if (!ObjIsNull(field.keys)) {
            for (const ObjHandle listed : ObjElements(field.keys) | std::views::drop(1)) {
                if (const Atom name = ObjNameOf(listed)) ObjDictPut(dict, name, Entry(field.node, name));
            }
            return dict;
        }
        if (field.withAppearance) ObjDictPut(dict, key::AP, Appearance(field.node));
        if (!FieldNodeIsPushButton(field.node)) ObjDictPut(dict, key::V, Value(field));
        return dict;
    }

private:
    ObjHandle Copy(ObjHandle object) const { return CopyObject(fdf_, object); }

    ObjHandle Value(const ExportedField& field) const {
        // Once a UTF-16 value has called for Shift-JIS, every string is encoded anew; a copy made before that stays
        // unused among the FDF's objects.
        if (shiftJis_ && ObjIsString(field.value)) return Encoded(field.value);
        return ObjIsNull(field.copy) ? CopyValue(fdf_, field.value) : field.copy;
    }

    ObjHandle Value(ObjHandle value) const {
        return shiftJis_ && ObjIsString(value) ? Encoded(value) : CopyValue(fdf_, value);
    }

    ObjHandle Encoded(ObjHandle value) const {
        // A marked string is read unchanged under any encoding, so it can hold what Shift-JIS cannot.
        const std::u16string text = TextStrToUtf16(TextStrFromObj(value));
        const std::optional<std::string> bytes = platform::Encode(platform::CodePage::ShiftJis, text);
        return ObjNewString(fdf_, Storage::Direct,
                            bytes ? *bytes : std::string{kUtf16Mark} + platform::ToBigEndian(text));
    }

    ObjHandle Entry(FieldNode node, Atom name) const {
        if (name == key::V) return Value(FieldGetValue(node));
        const ObjHandle entry = FieldGetInherited(node, name);
        const bool isFlagWord = name == key::F || name == key::Ff;
        return ObjIsNull(entry) && isFlagWord ? ObjNewInteger(fdf_, Storage::Direct, 0) : Copy(entry);
    }

    /// Of a push button, its icons.
    ObjHandle Appearance(FieldNode node) const {
        const ModelAnnot widget = FieldNodeGetAnnot(FieldNodeFirstWidget(node));
        if (!ModelAnnotIsValid(widget)) return {};
        if (!FieldNodeIsPushButton(node)) return Copy(ObjDictGet(ModelAnnotGetObj(widget), key::AP));

        const ObjHandle icons = ObjNewDict(fdf_, Storage::Direct);
        ObjDictPut(icons, key::N, Copy(ButtonGetIcon(widget, ButtonProps::kNormal)));
        ObjDictPut(icons, key::D, Copy(ButtonGetIcon(widget, ButtonProps::kDown)));
        ObjDictPut(icons, key::R, Copy(ButtonGetIcon(widget, ButtonProps::kRollover)));
        return icons;
    }

    ObjDoc fdf_;
    bool shiftJis_;
};

/// Of a partial name that is not UTF-16, the parts between its full stops.
void AppendParts(std::vector<std::string_view>& parts, std::string_view name) {
    for (size_t stop = 0; !StrIsMarked(name) && (stop = name.find('.')) != name.npos; name.remove_prefix(stop + 1)) {
        parts.push_back(name.substr(0, stop));
    }
    parts.push_back(name);
}

/// The parts of a full name, from the tree, because a byte of a UTF-16 name may look like a full stop.
std::vector<std::string_view> PartialNames(FieldNode node) {
    std::vector<std::string_view> parts;
    if (const FieldNode parent = FieldNodeGetParent(node)) parts = PartialNames(parent);
    const ObjHandle partial = ObjDictGet(FieldNodeGetObj(node), key::T);
    if (ObjIsString(partial)) AppendParts(parts, StrTerminated(ObjGetString(partial)));
    return parts;
}

/// Without UTF-16 in it, and not cut short, the full name holds the same parts.
std::vector<std::string_view> PartialNames(const NamedField& field) {
    const bool asInTree = field.name.find(kUtf16Mark) == field.name.npos && field.name.size() < kLongestFullName - 1;
    if (!asInTree) return PartialNames(field.node);
    std::vector<std::string_view> parts;
    AppendParts(parts, field.name);
    return parts;
}

/// A Fields array in which each field shares the containers of the one before it as far as their names agree.
class FieldsTree {
public:
    explicit FieldsTree(ObjDoc fdf) : fdf_(fdf), fields_(ObjNewArray(fdf, Storage::Direct)) {}

    ObjHandle fields() const { return fields_; }

    void Insert(ObjHandle dict, std::span<const std::string_view> parts) {
        const auto above = parts.first(parts.size() - 1);
        const auto [unshared, toOpen] = std::ranges::mismatch(open_, above, {}, &Container::name);
        open_.erase(unshared, open_.end());
        for (const std::string_view name : std::span{toOpen, above.end()}) {
            const ObjHandle container = ObjNewDict(fdf_, Storage::Direct);
            Append(container, name);
            open_.push_back({name, ObjDictGetArray(container, key::Kids)});
        }
        Append(dict, parts.back());
    }

private:
    struct Container {
        std::string_view name;
        ObjHandle kids;
    };

    void Append(ObjHandle dict, std::string_view name) {
        ObjDictPutString(dict, key::T, name);
        ObjArrayAppend(open_.empty() ? fields_ : open_.back().kids, dict);
    }

    ObjDoc fdf_;
    ObjHandle fields_;
    /// Around the last field, from the top down.
    std::vector<Container> open_;
};

ObjHandle WriteFields(ObjDoc fdf, const Selection& selection) {
    const FieldWriter writer{fdf, selection.shiftJis};
    FieldsTree tree{fdf};
    for (const ExportedField& field : selection.fields) {
        const std::vector<std::string_view> parts = PartialNames(field);
        if (parts.empty()) Raise(FdfError::ExportFailed);
        tree.Insert(writer.Write(field), parts);
    }
    return tree.fields();
}

}  // namespace

ObjDoc FDFExportFields(const FDFExportParams& params, ObjDoc fdf) {
    return FDFExportFields(params, fdf, NoExportFields::LeaveOut);
}

ObjDoc FDFExportFields(const FDFExportParams& params, ObjDoc fdf, NoExportFields noExport) {
    const OnFailure close{[&] { ObjDocClose(fdf); }};
    const CursorScope waiting{CursorGet(CursorId::Wait)};
    DocEndEdit(params.view);
    if (!fdf) fdf = ObjDocNew();
    const Selection selection = Select(params, noExport, fdf);

    const ObjHandle dict = ObjDictGetDirectDict(ObjDocGetRoot(fdf), key::FDF);
    if (!selection.fields.empty()) {
        ObjDictPut(dict, key::Fields, WriteFields(fdf, selection));
        if (selection.shiftJis) ObjDictPutName(dict, key::Encoding, key::ShiftJis);
    }
    // The data may go to any server, which has no business with the user's credentials for this one.
    ObjDictPutString(dict, key::F,
                     URLWithoutSecrets(SupPathToText(DocGetFileText(params.doc), params.relativeTo).view()));
    return fdf;
}

ObjHandle FDFFieldListAllWithFlags(ObjDoc doc) {
    const ObjHandle keys = ObjNewArray(doc, Storage::Direct);
    ObjArrayAppend(keys, ObjNewNull());
    for (const Atom name : {key::V, key::F, key::Ff}) ObjArrayAppend(keys, ObjNewName(doc, Storage::Direct, name));
    const ObjHandle list = ObjNewArray(doc, Storage::Direct);
    ObjArrayAppend(list, keys);
    return list;
}

ObjDoc FDFExportFieldArray(ModelDoc doc, ObjHandle fields, bool onlyListed, bool includeEmpty, bool skipPasswords,
                           bool unread, std::string_view relativeTo) {
    const FieldNamesCopy names{fields};
    return FDFExportArgs(doc, names, onlyListed, includeEmpty, skipPasswords, unread, relativeTo, {});
}

ObjDoc FDFExportArgs(ModelDoc doc, ObjHandle names, bool onlyListed, bool includeEmpty, bool skipPasswords, bool,
                     std::string_view relativeTo, std::string_view submitButton) {
    return FDFExportByRecord({.doc = doc,
                              .fields = names,
                              .onlyListed = onlyListed,
                              .includeEmpty = includeEmpty,
                              .skipPasswords = skipPasswords,
                              .checkRequired = !skipPasswords,
                              .relativeTo = relativeTo,
                              .submitButton = submitButton});
}

ObjDoc FDFExportByRecord(const FDFExportParams& params) {
    if (params.size != sizeof(FDFExportParams)) Raise(kErrBadArgument);
    return FDFExportFields(params, nullptr);
}

}  // namespace folivo::forms
