#include "plugin/script/events/field_events.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/script/events/calculation.h"
#include "plugin/script/events/run_script.h"
#include "plugin/script/layer.h"
#include "sdk/input.h"

namespace folivo::forms {
namespace {

TextStr FieldScript(FieldNode node, Atom trigger) { return JSActionGetText(FieldGetActionInherited(node, trigger)); }

/// Only the first script to ask hears how editing ended.
CommitKey TakeCommitKey() {
    const KeyCode key = CommitKeyGet();
    CommitKeySet(0);
    if (key == kKeyTab) return CommitKey::Tab;
    return key == kKeyLineFeed || key == kKeyReturn || key == kKeyKeypadEnter ? CommitKey::Enter : CommitKey::Other;
}

/// Runs a script on the data's value, and answers the value if the script changed its characters. A value that the
/// script leaves alone keeps its bytes.
std::optional<TextStr> RunOnValue(FieldEventData& data, const TextStr& script, EventRecord event) {
    if (script.empty()) return std::nullopt;
    const TextStr before = data.value ? *data.value : TextStr{"", Encoding::PdfDoc};
    TextStr value = before;
    event.target = data.field;
    event.value = &value;
    JSRunEventScript(data.doc, script, event);
    data.refusal = !event.rc;
    if (TextStrEqual(value, before)) return std::nullopt;
    return TextStrConvert(std::move(value), Encoding::PdfText);
}

void Rewrite(FieldEventData& data, const TextStr& script, const EventRecord& event) {
    auto changed = RunOnValue(data, script, event);
    if (changed && data.value) *data.value = std::move(*changed);
}

void FieldRunKeystroke(FieldEventData& data) {
    EventRecord event{.trigger = key::K,
                      .target = data.field,
                      .value = data.value,
                      .change = data.change,
                      .selStart = data.selStart,
                      .selEnd = data.selEnd,
                      .keys = ModifierKeysDown::Now()};
    JSRunEventScript(data.doc, FieldScript(data.field, key::K), event);
    data.refusal = !event.rc;
    data.selStart = event.selStart;
    data.selEnd = event.selEnd;
}

void FieldRunCommit(FieldEventData& data) {
    BestEffort([&] {
        const TextStr script = FieldScript(data.field, key::K);
        if (script.empty()) return;
        Rewrite(data, script,
                {.trigger = key::K, .selStart = -1, .selEnd = -1, .willCommit = true, .commitKey = TakeCommitKey()});
    });
    if (!data.refusal) Rewrite(data, FieldScript(data.field, key::V), {.trigger = key::V});
}

void FieldRunFormat(FieldEventData& data) {
    Rewrite(data, FieldScript(data.field, key::F), {.trigger = key::F, .commitKey = TakeCommitKey()});
}

template <const Atom& kTrigger>
void FieldRunFocusBlur(FieldEventData& data) {
    const Action action = AnnotGetActionFor(FieldNodeGetAnnot(data.field), kTrigger);
    RunOnValue(data, JSActionGetText(action), {.trigger = kTrigger});
}

/// An error of the host never blocks the user's input.
template <void (*Run)(FieldEventData&)>
void Listener(FieldEventData* data, void*) {
    if (!JSIsEnabled()) return;
    data->refusal = 0;
    if (Try([&] { Run(*data); })) data->refusal = 0;
}

void FieldOnRecalc(FieldEventData* data, void*) { FormRecalculate(data->doc); }

constexpr std::pair<Broadcast, BroadcastProc> kListeners[] = {
    {Broadcast::Recalculate, FieldOnRecalc},
    {Broadcast::Commit, Listener<FieldRunCommit>},
    {Broadcast::Format, Listener<FieldRunFormat>},
    {Broadcast::Keystroke, Listener<FieldRunKeystroke>},
    {Broadcast::Focus, Listener<FieldRunFocusBlur<key::Fo>>},
    {Broadcast::Blur, Listener<FieldRunFocusBlur<key::Bl>>},
};

}  // namespace

void FieldEventsRegister() {
    for (const auto& [list, listener] : kListeners) BroadcastAddListener(list, Callback(listener), nullptr, nullptr);
}

void FieldRequestFormat(ModelDoc doc, FieldNode node) {
    if (!doc || !FieldNodeIsValid(node)) return;
    FieldNodeReadAttrBits(node);  // the caller may have written V itself
    if (FieldNodeHasState(node, NodeState::Formatting)) return;

    TextStr value = TextStrFromObj(FieldGetValue(node));
    FieldEventData data{.doc = doc, .field = node, .value = &value};
    FieldNodeSetState(node, NodeState::Formatting, true);
    const ScopeExit done{[node] { FieldNodeSetState(node, NodeState::Formatting, false); }};
    BroadcastFire(Broadcast::Format, data);
}

}  // namespace folivo::forms
