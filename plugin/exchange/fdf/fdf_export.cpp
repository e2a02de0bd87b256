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

struct ExportedField : WalkedField {
    bool withAppearance = false;
    /// Read once for the choice and the writing; null where no value is written.
    ObjHandle value;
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

std::optional<ExportedField> Admit(const WalkedField& field, const FDFExportParams& params, NoExportFields noExport,
                                   bool hasList) {
    const FieldFlags flags = FieldNodeGetFieldFlags(field.node);
    if (noExport == NoExportFields::LeaveOut && flags.has(FieldFlag::NoExport)) return {};
    if (params.skipPasswords && flags.has(FieldFlag::Password)) return {};
    if (!ObjIsNull(field.keys)) return ExportedField{field};

    const bool isButton = FieldNodeIsPushButton(field.node);
    const bool withAppearance = isButton || FieldNodeGetType(field.node) == key::Sig;
    if (withAppearance && !hasList) return {};
    const ExportRules rules{params.includeEmpty, params.checkRequired, params.view};
    if (isButton) return ExportedField{field, withAppearance};
    const ObjHandle value = FieldGetValue(field.node);
    if (!FieldValueIsExported(field.node, value, rules)) return {};
    return ExportedField{field, withAppearance, value};
}

void AddSubmitButton(std::vector<ExportedField>& fields, const FDFExportParams& params, ObjHandle keys) {
    const auto isTheButton = [&](const ExportedField& field) {
        return FieldNodeGetName(field.node) == params.submitButton && FieldNodeIsPushButton(field.node);
    };
    if (params.submitButton.empty() || std::ranges::any_of(fields, isTheButton)) return;
    if (const FieldNode button = FieldFindByName(params.doc, params.submitButton))
        fields.push_back({{button, keys}, false, FieldGetValue(button)});
}

/// Of equal names the last comes first.
void SortByName(std::vector<ExportedField>& fields) {
    // Each name is looked up once, not at each comparison.
    std::vector<std::pair<std::string_view, ExportedField>> named;
    named.reserve(fields.size());
    for (const ExportedField& field : fields | std::views::reverse)
        named.emplace_back(FieldNodeGetName(field.node), field);
    std::ranges::stable_sort(named, [](const auto& a, const auto& b) { return StrCompare(a.first, b.first) < 0; });
    std::ranges::transform(named, fields.begin(), [](const auto& entry) { return entry.second; });
}

Selection Select(const FDFExportParams& params, NoExportFields noExport) {
    ObjHandle keys = KeysForAllFields(params.fields);
    const bool hasList = ObjIsNull(keys) && ObjIsArray(params.fields) && ObjArrayLength(params.fields) > 0;

    Selection selection{.shiftJis = params.encoding == key::ShiftJis};
    for (WalkedField field : FieldWalk(params.doc, hasList ? params.fields : ObjHandle{}, params.onlyListed)) {
        if (hasList) keys = field.keys;
        field.keys = keys;
        const std::optional<ExportedField> admitted = Admit(field, params, noExport, hasList);
        if (!admitted) continue;
        selection.fields.push_back(*admitted);
        if (!params.encoding && ObjIsNull(keys) && ValueIsUtf16(admitted->value)) selection.shiftJis = true;
    }
    AddSubmitButton(selection.fields, params, keys);
    SortByName(selection.fields);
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
        if (!FieldNodeIsPushButton(field.node)) ObjDictPut(dict, key::V, Value(field.value));
        return dict;
    }

private:
    ObjHandle Copy(ObjHandle object) const {
        if (ObjIsNull(object)) return {};
        const ObjHandle copy = ObjCopyToDoc(fdf_, object, Sharing::Copy);
        if (ObjIsNull(copy)) Raise(FdfError::ExportFailed);
        return copy;
    }

    ObjHandle Value(ObjHandle value) const {
        if (!ObjIsString(value)) return Copy(value);
        if (!shiftJis_) return ObjNewString(fdf_, Storage::Direct, ObjGetString(value));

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

/// The parts of a full name. They come from the tree, because a byte of a UTF-16 name may look like a full stop.
std::vector<std::string_view> PartialNames(FieldNode node) {
    std::vector<std::string_view> parts;
    if (const FieldNode parent = FieldNodeGetParent(node)) parts = PartialNames(parent);
    const ObjHandle partial = ObjDictGet(FieldNodeGetObj(node), key::T);
    if (!ObjIsString(partial)) return parts;

    std::string_view rest = StrTerminated(ObjGetString(partial));
    for (size_t stop = 0; !StrIsMarked(rest) && (stop = rest.find('.')) != rest.npos; rest.remove_prefix(stop + 1)) {
        parts.push_back(rest.substr(0, stop));
    }
    parts.push_back(rest);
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
        const std::vector<std::string_view> parts = PartialNames(field.node);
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
    const Selection selection = Select(params, noExport);

    if (!fdf) fdf = ObjDocNew();
    const ObjHandle dict = ObjDictGetDirectDict(ObjDocGetRoot(fdf), key::FDF);
    if (!selection.fields.empty()) {
        ObjDictPut(dict, key::Fields, WriteFields(fdf, selection));
        if (selection.shiftJis) ObjDictPutName(dict, key::Encoding, key::ShiftJis);
    }
    ObjDictPutString(dict, key::F, SupPathToText(DocGetFileText(params.doc), params.relativeTo));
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
