#include "plugin/authoring/dialogs/field_lists_dialog.h"

#include <set>

#include "plugin/authoring/dialogs/modal_dialog.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/resources/dialog_ids.h"

namespace folivo::forms {
namespace {

using namespace dialogs::field_lists;

using Names = std::set<std::string, std::less<>>;

Names ShownNamesIn(ObjHandle list) {
    Names names;
    for (const ObjHandle entry : ObjElements(list)) {
        if (ObjIsString(entry)) names.insert(PdfTextToUtf8(ObjGetString(entry)));
    }
    return names;
}

/// An entry that names a parent stands for all fields below it.
bool Covers(const Names& entries, std::string_view name) {
    for (size_t end = name.size(); end != name.npos; end = name.rfind('.')) {
        name = name.substr(0, end);
        if (entries.contains(name)) return true;
    }
    return false;
}

bool IsOffered(FieldNode field, FieldPurpose purpose) {
    const FieldFlags flags = FieldNodeGetFieldFlags(field);
    if (purpose == FieldPurpose::Submit) return !flags.has(FieldFlag::NoExport);
    return FieldNodeGetType(field) != key::Btn || !flags.has(FieldFlag::PushButton);
}

class FieldListsDialog final : ModalDialog {
public:
    FieldListsDialog(ModelDoc doc, FieldPurpose purpose, FieldChoice choice)
        : doc_(doc), purpose_(purpose), choice_(choice) {}

    FieldChoice Ask(ui::Window owner) {
        Run(IDD_FIELD_LISTS, owner);
        return ObjIsNull(choice_.list) ? FieldChoice{} : choice_;
    }

private:
    struct Field {
        std::string name;
        /// The id of the list that it is in.
        int32_t side;
    };

    /// The list that the action stores, and the other.
    int32_t listedSide() const { return choice_.exclude ? IDC_EXCLUDED : IDC_INCLUDED; }
    int32_t unlistedSide() const { return choice_.exclude ? IDC_INCLUDED : IDC_EXCLUDED; }

    void Open() override {
        BestEffort([this] { Gather(); });
        Fill(unlistedSide());
    }

    void Gather() {
        const Names listed = ShownNamesIn(choice_.list);
        for (const FieldNode field : FieldList(doc_, {.leavesOnly = true, .firstOfNameOnly = true})) {
            if (!IsOffered(field, purpose_)) continue;
            const std::string name{FieldNodeGetName(field)};
            fields_.push_back({name, Covers(listed, PdfTextToUtf8(name)) ? listedSide() : unlistedSide()});
        }
    }

    void Fill(int32_t preferredFocus) const {
        for (const int32_t side : {IDC_EXCLUDED, IDC_INCLUDED}) {
            std::vector<ui::ListItem> items;
            for (int64_t index = 0; index < std::ssize(fields_); ++index) {
                if (fields_[index].side == side) items.push_back({PdfTextToUtf8(fields_[index].name), index});
            }
            const auto list = item<ui::List>(side);
            const int32_t top = list.topIndex();
            list.SetItems(std::move(items));
            list.SetTopIndex(top);
        }
        const bool anyExcluded = item<ui::List>(IDC_EXCLUDED).count() > 0;
        const bool anyIncluded = item<ui::List>(IDC_INCLUDED).count() > 0;
        item(IDC_INCLUDE).Enable(anyExcluded);
        item(IDC_EXCLUDE).Enable(anyIncluded);
        item(!anyExcluded ? IDC_INCLUDED : !anyIncluded ? IDC_EXCLUDED : preferredFocus).Focus();
    }

    void Clicked(int32_t id) override {
        if (id == IDC_INCLUDE) MoveSelected(IDC_EXCLUDED, IDC_INCLUDED);
        if (id == IDC_EXCLUDE) MoveSelected(IDC_INCLUDED, IDC_EXCLUDED);
        if (id != ui::kOk) return;
        choice_.list = ListedNames();
        Accept();
    }

    void MoveSelected(int32_t from, int32_t to) {
        const auto list = item<ui::List>(from);
        for (const int32_t index : list.selection()) fields_.at(list.at(index).data).side = to;
        Fill(from);
    }

    /// The names of the listed fields, or a null handle when that list is empty.
    ObjHandle ListedNames() const {
        const auto list = item<ui::List>(listedSide());
        if (list.count() == 0) return {};
        const ObjDoc objects = ModelDocGetObjDoc(doc_);
        const ObjHandle names = ObjNewArray(objects, Storage::Direct);
        for (int32_t index = 0; index < list.count(); ++index) {
            ObjArrayAppend(names, ObjNewString(objects, Storage::Direct, fields_.at(list.at(index).data).name));
        }
        return names;
    }

    const ModelDoc doc_;
    const FieldPurpose purpose_;
    FieldChoice choice_;
    /// Each item of the two lists carries its index in this vector as its data.
    std::vector<Field> fields_;
};

}  // namespace

FieldChoice FieldSelectionListsDialogRun(ui::Window owner, ModelDoc doc, FieldPurpose purpose, FieldChoice choice) {
    return FieldListsDialog{doc, purpose, choice}.Ask(owner);
}

}  // namespace folivo::forms
