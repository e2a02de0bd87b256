/*
 * Performs actions: finds the handler registered for an action's type, calls it and goes on to the
 * successors under Next. The document's and the page's events look up their actions and go through
 * ViewDocPerformAction as well, which stops loops and notices when an action has closed the
 * window. The same registry serves the calls that copy actions and name their types.
 */
#include "host/viewer/actions.h"

#include <algorithm>
#include <deque>
#include <unordered_set>

#include "host/viewer/annot_handlers.h"
#include "host/viewer/doc_window.h"
#include "host/viewer/navigation.h"
#include "host/viewer/viewport.h"

namespace folivo::host {
namespace {

/// Pages whose actions lead to one another would do so for ever.
constexpr int32_t kDeepestNesting = 16;

// A deque, because callers hold pointers to the procs inside, and these must survive later
// registrations.
std::deque<ActionType> gTypes;
// How many calls of ViewDocPerformAction are under way, over all windows together.
int32_t gNesting = 0;

void PerformOne(ViewDoc window, ObjHandle action) {
    const Atom type = ModelActionGetSubtype({action});
    // A PDF's OpenAction may be a plain destination, which has no action type.
    if (!type) return GoToDestination(ViewDocGetPageView(window), action);
    const ActionHandlerProcs* handler = ViewActionHandlerFind(type);
    if (handler && handler->Perform) handler->Perform({action}, window);
}

std::vector<ObjHandle> Successors(ObjHandle action) {
    const ObjHandle next = Lookup(action, "Next"_name);
    // Next may hold a single action or an array of them.
    return IsA(next, ObjType::Dict) ? std::vector{next} : ElementsOf(next);
}

}  // namespace

std::vector<ActionType> ActionTypes() { return {gTypes.begin(), gTypes.end()}; }

void PerformOpenActions(ViewDoc window) {
    const ObjHandle catalog = ObjDocGetRoot(ModelDocGetObjDoc(ViewDocGetModelDoc(window)));
    ViewDocPerformAction(window, {Lookup(catalog, "OpenAction"_name)});
    // The open action may have closed the window or gone to another page, so the page is looked up
    // only now.
    if (ViewDocIsValid(window)) PerformPageAction(window, PageEvent::Open);
}

void PerformPageAction(ViewDoc window, PageEvent event) {
    Viewport& viewport = DocWindow::From(window).viewport();
    const bool opens = event == PageEvent::Open;
    // The flag changes before the action runs, so an action that leads back here with the same
    // event does nothing.
    if (std::exchange(viewport.pageIsOpen, opens) == opens) return;
    const ObjHandle triggers = Lookup(ModelPageGetObj(viewport.page()), "AA"_name);
    ViewDocPerformAction(window, {Lookup(triggers, opens ? "O"_name : "C"_name)});
}

void ViewRegisterActionHandler(const ActionHandlerProcs& procs, Atom type, std::string_view uiName) {
    const auto known = std::ranges::find(gTypes, type, &ActionType::type);
    (known != gTypes.end() ? *known : gTypes.emplace_back()) = {type, std::string{uiName}, procs};
}

const ActionHandlerProcs* ViewActionHandlerFind(Atom type) {
    const auto known = std::ranges::find(gTypes, type, &ActionType::type);
    return known != gTypes.end() ? &known->procs : nullptr;
}

HostText ViewActionHandlerGetUIName(const ActionHandlerProcs* handler) {
    // Compares addresses, not contents: a pointer from ViewActionHandlerFind is recognised, a
    // caller's own copy of the procs raises.
    const auto known = std::ranges::find(gTypes, handler, [](const ActionType& type) { return &type.procs; });
    if (known == gTypes.end()) Raise(kErrBadArgument);
    return HostText{known->uiName};
}

void ViewDocPerformAction(ViewDoc window, Action action) {
    if (!ViewDocIsValid(window)) Raise(kErrBadArgument);
    // Counts handlers that perform further actions from within: 16 calls may be nested, and a 17th
    // returns without doing anything.
    if (gNesting >= kDeepestNesting) return;
    const ScopedValue nesting{gNesting, gNesting + 1};

    std::unordered_set<uint64_t> performed;
    // The window is checked before each action, as the one before may have closed it.
    for (std::vector<ObjHandle> waiting{action.object}; !waiting.empty() && ViewDocIsValid(window);) {
        const ObjHandle next = waiting.back();
        waiting.pop_back();
        // A chain that leads back to itself ends here: for A, B and A again, the second A is
        // skipped.
        if (IsA(next, ObjType::Null) || !performed.insert(ObjIdentity(next)).second) continue;
        // Read before the action is performed, which may change the dictionary or close the
        // document.
        const std::vector<ObjHandle> successors = Successors(next);
        // The end of the vector is taken first, hence the reverse order: of successors B and C, B
        // is performed first, then what follows B, then C.
        waiting.insert(waiting.end(), successors.rbegin(), successors.rend());
        PerformOne(window, next);
    }
}

Action ViewCopyAction(ViewDoc source, Action action, ViewDoc target) {
    const ActionHandlerProcs* handler = ViewActionHandlerFind(ModelActionGetSubtype(action));
    if (handler && handler->Copy) return handler->Copy(source, action, target);
    const ObjHandle copy = CopyWithoutPages(action.object, target);
    // The copy stands for this one action, without the chain behind it.
    ObjDictRemove(copy, "Next"_name);
    return {copy};
}

Action ViewCopyActionDefault(ViewDoc, Action action, ViewDoc target) {
    const Atom type = ModelActionGetSubtype(action);
    if (!type) Raise(kErrBadArgument);
    const ObjDoc doc = ModelDocGetObjDoc(ViewDocGetModelDoc(target));
    // Just the type is carried over; the other entries are for the caller to fill in.
    return {NewDict(doc, Storage::Indirect, {{"S"_name, NewName(doc, type)}})};
}

}  // namespace folivo::host
