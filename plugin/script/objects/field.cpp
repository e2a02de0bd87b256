// The Field object: one node of a document's field tree.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/script/engine/conversions.h"
#include "plugin/script/objects/objects.h"

namespace folivo::forms {
namespace {

using js::Value;

Value GetValue(FieldNode node) { return JSValueFromText(TextStrToHost(TextStrFromObj(FieldGetValue(node)))); }

void SetValue(FieldNode node, const Value& value) {
    const TextStr text = TextStrConvert(value.textStr(), Encoding::PdfText);
    const ObjDoc doc = FieldNodeGetObjDoc(node);
    FieldSetValue(node, FieldNodeGetType(node) == key::Btn
                            ? ObjNewName(doc, Storage::Direct, CoreAtomFromString(text.bytes()))
                            : ObjNewString(doc, Storage::Direct, text.bytes()));
}

const js::Property kProperties[] = {
    {"name", [](FieldNode node) { return PdfTextToHost(FieldNodeGetName(node)); }},
    {"value", GetValue, SetValue},
};

const js::Class kFieldClass{.name = "Field", .properties = kProperties, .isAlive = [](const Value& object) {
                                return FieldNodeIsValid(*object.datum<FieldNode>());
                            }};

}  // namespace

Value FieldNewObject(FieldNode node) { return js::NewObject(kFieldClass, node); }

}  // namespace folivo::forms
