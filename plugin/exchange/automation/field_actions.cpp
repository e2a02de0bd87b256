// The members of "Field" for its actions and its place in the calculation order.
#include "plugin/core/base/objects.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/name_list.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/widget_look.h"
#include "plugin/exchange/automation/field_access.h"

namespace folivo::forms::field_members {
namespace {

struct Trigger {
    std::string_view name;
    const Atom& key;
    bool isMouse = false;
};
constexpr Trigger kTriggers[] = {
    {"up", key::U, true},  {"down", key::D, true}, {"enter", key::E, true}, {"exit", key::X, true},
    {"calculate", key::C}, {"validate", key::V},   {"format", key::F},      {"keystroke", key::K},
};

const Trigger& TriggerFromName(const Bstr& name) { return *RequireNamed(kTriggers, name, &Trigger::name); }

/// A SubmitForm or ResetForm action. A list without elements is as good as none.
ObjHandle NewFormAction(ObjDoc doc, Atom type, int32_t flags, const Optional& fields) {
    const auto names = fields ? VariantToTextArray(*fields) : std::vector<TextStr>{};
    const ObjHandle action = ObjNewDict(doc, Storage::Indirect);
    ObjDictPutName(action, key::S, type);
    if (flags != 0) ObjDictPutInteger(action, key::Flags, flags);
    if (!names.empty()) ObjDictPut(action, key::Fields, FieldNamesToObj(doc, names));
    return action;
}

void ShareAmongWidgets(FieldNode node, Atom trigger, ObjHandle action) {
    FieldChangeWidgets(node, [&](ModelAnnot widget) {
        FieldSetActionFor(FieldNodeFromAnnot(widget), trigger, ModelActionFromObj(action));
    });
}

}  // namespace

void SetJavaScriptAction(FieldNode node, const Bstr& triggerName, const Bstr& scriptText) {
    const Trigger& trigger = TriggerFromName(triggerName);
    const TextStr script = BstrToTextStr(scriptText);
    // The mouse finds only a widget's own actions, not those of the field above it.
    for (const FieldNode owner : trigger.isMouse ? FieldNodesAtOrBelow(node, FieldNodeIsWidget) : std::vector{node}) {
        FieldSetActionFor(owner, trigger.key, JSActionNew(FieldNodeGetObjDoc(node), script));
    }
    if (trigger.key != key::C) return;
    FieldSetCompiledCalculation(node, script);
    CalcOrderAdd(FieldNodeGetDoc(node), node);
}

void SetSubmitFormAction(FieldNode node, const Bstr& triggerName, const Bstr& url, int32_t flags,
                         const Optional& fields) {
    const Atom trigger = TriggerFromName(triggerName).key;
    const ObjHandle action = NewFormAction(FieldNodeGetObjDoc(node), key::SubmitForm, flags, fields);
    ObjDictPutString(action, key::F, BstrToAnsi(url));
    ShareAmongWidgets(node, trigger, action);
}

void SetResetFormAction(FieldNode node, const Bstr& triggerName, int32_t flags, const Optional& fields) {
    const Atom trigger = TriggerFromName(triggerName).key;
    ShareAmongWidgets(node, trigger, NewFormAction(FieldNodeGetObjDoc(node), key::ResetForm, flags, fields));
}

int16_t GetCalcOrderIndex(FieldNode node) {
    return static_cast<int16_t>(CalcOrderGet(FieldNodeGetDoc(node)).IndexOf(FieldNodeGetName(node)));
}

void SetCalcOrderIndex(FieldNode node, int16_t index) {
    Require(index >= 0, HResult::InvalidArg);
    CalcOrderMove(node, index);
}

}  // namespace folivo::forms::field_members
