/*
 * Fills a pick dialog with the document's field names in sorted order and appends each added name,
 * quoted, to the text of an edit control.
 */
#include "plugin/authoring/properties/field_picker.h"

#include <algorithm>

#include "plugin/authoring/dialogs/pick_dialog.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"

namespace folivo::forms {
namespace {

constexpr StringId kTitle = IDS_SELECT_FIELD;

std::vector<std::string> SortedFieldNames(ModelDoc doc) {
    std::vector<std::string> names;
    for (const FieldNode node : FieldList(doc, {.firstOfNameOnly = true}))
        names.push_back(PdfTextToUtf8(FieldNodeGetName(node)));
    std::ranges::sort(names, [](const std::string& a, const std::string& b) { return StrCompare(a, b) < 0; });
    return names;
}

std::string Quoted(std::string_view name) {
    // Backslashes are doubled first; the other order would also double those put before the
    // quotes. The name a"b\c becomes "a\"b\\c".
    return '"' + StrReplace(StrReplace(name, "\\", "\\\\"), "\"", "\\\"") + '"';
}

}  // namespace

void PickFieldsInto(ui::Window edit, ModelDoc doc, StringId description) {
    PickDialog dialog{.title = kTitle, .description = StringLoad(description), .names = SortedFieldNames(doc)};
    dialog.add = [&](size_t index) {
        const std::string list = edit.text();
        edit.SetText(list + (list.empty() ? "" : ", ") + Quoted(dialog.names[index]));
    };
    dialog.select = [&](size_t index, bool doubleClicked) {
        // A double click does the same as adding, and a plain selection changes nothing.
        if (doubleClicked) dialog.add(index);
    };
    LaunchPickDialog(dialog);
}

}  // namespace folivo::forms
