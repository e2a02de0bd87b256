#include "plugin/core/model/field_scripts.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kBuiltInPrefix = "ZV";

TextStr ScriptOf(FieldNode node, Atom trigger) {
    const Action action = FieldGetActionInherited(node, trigger);
    return ModelActionIsValid(action) ? JSActionGetText(action) : TextStr{};
}

}  // namespace

ScriptsRecord FieldGetScripts(ModelDoc doc, ModelAnnot widget) {
    const FieldNode node = FieldNodeFromAnnot(widget);
    ScriptsRecord scripts{.doc = doc,
                          .format = ScriptOf(node, key::F),
                          .keystroke = ScriptOf(node, key::K),
                          .validate = ScriptOf(node, key::V),
                          .calculate = ScriptOf(node, key::C)};
    scripts.formatCategory = ScriptFormatCategory(scripts.format, scripts.keystroke);
    return scripts;
}

Atom ScriptFormatCategory(const TextStr& format, const TextStr& keystroke) {
    if (format.empty() && keystroke.empty()) return key::General;
    // The built-in functions are named after their category: ZVNumber_Format.
    constexpr size_t kLongestStart = 129;
    const std::string_view start = format.bytes().substr(0, kLongestStart);
    const size_t underscore = start.find('_');
    if (!start.starts_with(kBuiltInPrefix) || underscore >= start.size() - 1) return key::Custom;
    return CoreAtomFromString(start.substr(0, underscore).substr(kBuiltInPrefix.size()));
}

bool FieldSetScripts(ModelAnnot widget, const ScriptsRecord& scripts) {
    bool allWritten = true;
    for (const auto& script : {std::pair{key::K, &scripts.keystroke},
                               {key::F, &scripts.format},
                               {key::V, &scripts.validate},
                               {key::C, &scripts.calculate}}) {
        if (Try([&] { FieldSetScript(widget, script.first, *script.second); })) allWritten = false;
    }
    return allWritten;
}

void FieldSetScript(ModelAnnot widget, Atom trigger, const TextStr& text) {
    FieldNode node = FieldNodeFromAnnot(widget);
    if (!FieldNodeIsValid(node) || TextStrCompare(text, ScriptOf(node, trigger)) == 0) return;
    if (trigger == key::C) node = FieldNodeGetField(node);
    FieldSetActionFor(node, trigger, JSActionNew(FieldNodeGetObjDoc(node), text));
    if (trigger != key::C) return;

    FieldSetCompiledCalculation(node, text);
    text.empty() ? CalcOrderRemove(FieldNodeGetDoc(node), node, true) : CalcOrderAdd(FieldNodeGetDoc(node), node);
}

}  // namespace folivo::forms
