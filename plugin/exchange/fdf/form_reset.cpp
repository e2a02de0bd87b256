// Setting fields back to their defaults.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/exchange/fdf/field_walk.h"
#include "plugin/script/events/calculation.h"
#include "plugin/script/upcalls.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

struct NamedField {
    FieldNode node;
    std::string name;
};

void ResetEach(ModelDoc doc, const std::vector<NamedField>& fields) {
    const CalculationPause pause{doc};
    for (const auto& [node, name] : fields) {
        if (!ModelDocIsValid(doc)) return;
        // The scripts of an earlier field may have removed this one, or just the widget that stood for it.
        FieldResetToDefault(FieldNodeIsValid(node) ? node : FieldFindByName(doc, name));
    }
}

}  // namespace

void FormResetFields(ModelDoc doc, ObjHandle fields, bool onlyListed) {
    const CursorScope waiting{CursorGet(CursorId::Wait)};
    std::vector<NamedField> toReset;
    for (const auto& [node, keys] : FieldWalk(doc, fields, onlyListed)) {
        if (FieldNodeGetKind(node) != key::Button) toReset.push_back({node, std::string{FieldNodeGetName(node)}});
    }
    ResetEach(doc, toReset);
    if (ModelDocIsValid(doc)) FormRecalculate(doc);
}

}  // namespace folivo::forms
