// The Doc object: a document, and the scope of its scripts.
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/script/events/calculation.h"
#include "plugin/script/objects/objects.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Value;

bool IsOpen(const Value& object) {
    const DocRef* record = object.datum<DocRef>();
    return record && record->isAlive();
}

Value GetField(const Call& call) {
    if (call.count() != 1 || !IsOpen(call.self())) return {};
    const std::string name{TextStrConvert(call[0].textStr(), Encoding::PdfText).bytes()};
    const ModelDoc doc = call.datum<DocRef>()->doc;
    FieldNode node = FieldFindByName(doc, name);
    if (!node) node = FieldFindByName(doc, StrTrim(name));
    return FieldNodeIsValid(node) ? FieldNewObject(node) : nullptr;
}

const js::Property kProperties[] = {
    {"calculate", [](DocRef record) { return record->calculate; },
     [](DocRef record, const Value& value) { record->calculate = value.boolean(); }},
};

const js::Method kMethods[] = {
    {"getField", 1, GetField},
    {"calculateNow", 0, [](DocRef record) { FormRecalculate(record->doc); }},
};

const js::Class kDocClass{.name = "Doc",
                          .properties = kProperties,
                          .methods = kMethods,
                          .isAlive = IsOpen,
                          .reportsRaises = true,
                          .isScope = true};

}  // namespace

Value DocNewObject(const DocJSContext& record) { return js::NewObject(kDocClass, DocRef{record}); }

}  // namespace folivo::forms
