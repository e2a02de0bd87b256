// The Doc methods that find, make, remove and reset fields.
#include <cmath>

#include "plugin/core/base/text.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/doc_methods.h"
#include "plugin/script/objects/field_list.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Error;
using js::Value;

FieldNode FindField(ModelDoc doc, const TextStr& name) {
    // A parent that drawing has made known would otherwise lack its kids on other pages.
    FieldIndexBuild(doc);
    // The name as given comes first, and the trimmed one is tried only when that finds nothing: "
    // Total " still leads to the field Total.
    if (const FieldNode node = FieldFindByName(doc, name.bytes())) return node;
    return FieldFindByName(doc, StrTrim(name.bytes()));
}

TextStr NameArgument(const Value& argument) {
    TextStr name = PdfTextOf(argument);
    js::Require(!name.empty(), Error::InvalidArguments);
    return name;
}

Fixed Coordinate(const Value& argument) {
    const double number = argument.number();
    js::Require(!std::isnan(number), Error::InvalidArguments);
    return Fixed::FromDouble(number);
}

}  // namespace

// One list serves all documents and is filled anew when the document or its FieldIndexStamp
// differs from the last call. The reference is to that shared list, so a later call can replace
// what it shows: use it before calling again. Turning between two documents rebuilds the list at
// each turn.
const std::vector<FieldNode>& DocTerminalFields(ModelDoc doc) {
    // Scripts walk the fields by number, and would otherwise pay for the whole list at each step.
    static std::vector<FieldNode> fields;
    static std::pair<ModelDoc, uint64_t> listed;
    if (const std::pair now{doc, FieldIndexStamp(doc)}; now != listed) {
        fields = FieldList(doc, {.leavesOnly = true, .firstOfNameOnly = true});
        listed = now;
    }
    return fields;
}

Value DocGetField(const Call& call) {
    // A wrong count or a closed document gives an empty Value and no error. The test must come
    // before the DocRef is read and its record used.
    if (call.count() != 1 || !DocIsOpen(call.self())) return {};
    const TextStr name = PdfTextOf(call[0]);
    const DocRef record = call.datum<DocRef>();
    // A raise during the search counts as not found, so the script gets null in both cases.
    const FieldNode node = TryOr(nullptr, [&] { return FindField(record->doc, name); });
    return FieldNodeIsValid(node) ? FieldNewObject(node) : nullptr;
}

Value DocGetNthFieldName(DocRef record, const Call& call) {
    call.RequireCount(1);
    const int32_t index = call[0].integer();
    js::Require(index >= 0, Error::InvalidArguments);
    const std::vector<FieldNode>& fields = DocTerminalFields(record->doc);
    // With three fields, index 2 gives the last name and 3 an empty text; only a negative index is
    // an error.
    return TextStr{index < std::ssize(fields) ? FieldNodeGetName(fields[index]) : "", Encoding::PdfText};
}

Value DocAddNewField(DocRef record, const Call& call) {
    call.RequireCount(4);
    const TextStr name = NameArgument(call[0]);
    const std::string kind = call[1].text();
    const int32_t page = call[2].integer();
    const std::vector<Value> corners = call[3].elements();
    js::Require(corners.size() == 4, Error::InvalidArguments);
    const FixedPoint first{Coordinate(corners[0]), Coordinate(corners[1])};
    const FixedPoint second{Coordinate(corners[2]), Coordinate(corners[3])};

    const FieldNode node = FieldCreate(record->doc, name, kind, page, first, second);
    // A field that could not be made ends the script here, so code after the call can count on
    // having an object.
    if (!node) js::Stop();
    return FieldNewObject(node);
}

void DocRemoveField(DocRef record, const Call& call) {
    call.RequireCount(1);
    const TextStr name = NameArgument(call[0]);
    FieldRemoveWidgets(record->doc, name);
}

void DocResetForm(DocRef record, const Call& call) {
    call.RequireCount(0, 1);
    const ScriptFieldList fields{record->doc, call[0]};
    // The edit ends before the reset, since one that ended later could put its text over the value
    // just reset.
    DocEndEdit(record->view);
    FormResetFields(record->doc, fields, true);
}

}  // namespace folivo::forms
