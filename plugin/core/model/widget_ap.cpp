/*
 * Reads and writes a widget's appearances, its appearance state and its highlight mode in the
 * annotation's dictionary. A reader turns a raised error into an empty or default answer, so a
 * malformed entry looks like a missing one. The setters compare with the reader's answer first and
 * leave an equal value alone; changes to AP and AS then run between a pair of notifications.
 */
#include "plugin/core/model/widget_ap.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"

namespace folivo::forms {
namespace {

Atom NameEntry(ModelAnnot widget, Atom key) {
    return TryOr(kNoAtom, [&] { return ObjDictGetName(ModelAnnotGetObj(widget), key); });
}

/// A change of what the widget shows, announced under the key AP whatever it touches.
void ChangeAppearance(ModelAnnot widget, const std::function<void(ObjHandle dict)>& change) {
    ModelAnnotNotifyWillChange(widget, key::AP);
    // The error is held back so that the second notification always follows the first and carries
    // the code; it is raised again afterwards.
    const auto error = Try([&] { change(ModelAnnotGetObj(widget)); });
    ModelAnnotNotifyDidChange(widget, key::AP, error.value_or(0));
    if (error) Raise(*error);
}

}  // namespace

Atom WidgetGetHighlight(ModelAnnot widget) {
    const Atom mode = NameEntry(widget, key::H);
    return mode ? mode : key::I;
}

void WidgetSetHighlight(ModelAnnot widget, Atom mode) {
    if (WidgetGetHighlight(widget) == mode) return;
    const ObjHandle dict = ModelAnnotGetObj(widget);
    mode == key::I ? ObjDictRemove(dict, key::H) : ObjDictPutName(dict, key::H, mode);
}

bool WidgetHasAp(ModelAnnot widget, Atom kind, Atom state) {
    return TryOr(false, [&] {
        ObjHandle entry = ObjDictFind(ModelAnnotGetObj(widget), key::AP);
        if (kind) entry = ObjDictFind(entry, kind);
        if (kind && state) entry = ObjDictFind(entry, state);
        return !ObjIsNull(entry);
    });
}

ObjHandle WidgetGetApDict(ModelAnnot widget, Atom kind, Atom state) {
    return TryOr({}, [&] {
        const ObjHandle entry = ObjDictFind(ObjDictFind(ModelAnnotGetObj(widget), key::AP), kind);
        return !state || ObjIsStream(entry) ? entry : ObjDictFind(entry, state);
    });
}

void WidgetMakeAp(ModelAnnot widget, Atom kind, Atom state, ObjHandle stream) {
    if (!kind) {
        if (WidgetHasAp(widget, kNoAtom, kNoAtom))
            ChangeAppearance(widget, [](ObjHandle dict) { ObjDictRemove(dict, key::AP); });
        return;
    }
    if (ObjEqual(stream, WidgetGetApDict(widget, kind, state))) return;
    ChangeAppearance(widget, [&](ObjHandle dict) {
        // Without this, removing a missing entry would create empty dictionaries below.
        if (ObjIsNull(stream) && !WidgetHasAp(widget, kind, state)) return;
        const ObjHandle appearances = ObjDictGetDirectDict(dict, key::AP);
        // With a state, the stream goes into the kind's dictionary under that state; without one,
        // it is itself the kind's entry.
        ObjDictPut(state ? ObjDictGetDirectDict(appearances, kind) : appearances, state ? state : kind, stream);
    });
}

Atom WidgetGetAs(ModelAnnot widget) { return NameEntry(widget, key::AS); }

void WidgetSetAs(ModelAnnot widget, Atom state) {
    if (WidgetGetAs(widget) == state) return;
    ChangeAppearance(
        widget, [&](ObjHandle dict) { state ? ObjDictPutName(dict, key::AS, state) : ObjDictRemove(dict, key::AS); });
}

}  // namespace folivo::forms
