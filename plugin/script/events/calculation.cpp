#include "plugin/script/events/calculation.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_value.h"
#include "plugin/script/context/doc_context.h"
#include "plugin/script/events/run_script.h"
#include "plugin/script/layer.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

bool gAutoCalc = true;
bool gRecalculating = false;

/// Null for a field without a script that compiles.
js::Script CompiledCalculation(ModelDoc doc, FieldNode field) {
    const auto& compiled = DocJSContextGet(doc).compiledCalculations;
    if (!compiled.contains(field)) {
        FieldSetCompiledCalculation(field, JSActionGetText(FieldGetActionInherited(field, key::C)));
    }
    const auto found = compiled.find(field);
    return found != compiled.end() ? found->second : nullptr;
}

void FieldRunCalculate(ModelDoc doc, FieldNode field) {
    const js::Script script = JSIsEnabled() ? CompiledCalculation(doc, field) : nullptr;
    if (!script) return;

    const TextStr before = TextStrFromObj(FieldGetValue(field));
    TextStr value = before;
    EventRecord event{.trigger = key::C, .target = field, .value = &value};
    JSExecEventScript(doc, script, event);
    if (event.rc && !TextStrEqual(value, before)) FieldSetValue(field, TextStrToObj(FieldNodeGetObjDoc(field), value));
}

}  // namespace

void FormRecalculate(ModelDoc doc) {
    if (gRecalculating || !gAutoCalc || !JSIsEnabled() || !ModelDocIsValid(doc) || !DocGetCalculate(doc)) return;
    const std::vector<std::string> order = CalcOrderGet(doc).names();  // a copy: scripts may change it
    if (order.empty()) return;

    const ScopedValue running{gRecalculating, true};
    const CursorScope cursor{CursorGet(CursorId::Calculating)};
    for (const std::string& name : order) {
        BestEffort([&] {
            if (const FieldNode field = FieldFindByName(doc, name)) FieldRunCalculate(doc, field);
        });
    }
}

void FieldSetCompiledCalculation(FieldNode field, const TextStr& script) {
    auto& compiled = DocJSContextGet(FieldNodeGetDoc(field)).compiledCalculations;
    compiled.erase(field);
    if (script.empty()) return;

    EventRecord event{.trigger = key::C, .target = field};
    const EventScope current{event};  // a syntax error names the field
    if (js::Script code = JSCompileDocScript(script)) compiled[field] = std::move(code);
}

bool AppGetAutoCalc() { return gAutoCalc; }
void AppSetAutoCalc(bool on) { gAutoCalc = on; }

bool DocGetCalculate(ModelDoc doc) { return !ModelDocIsValid(doc) || DocJSContextGet(doc).calculate; }

void DocSetCalculate(ModelDoc doc, bool on) {
    if (ModelDocIsValid(doc)) DocJSContextGet(doc).calculate = on;
}

}  // namespace folivo::forms
