/*
 * Reads, writes and edits the actions that a dictionary holds for a trigger, either in its own
 * Dest or A entry or in its AA. Editing goes through a list: ActionListFromTrigger flattens the
 * chain by way of ActionWalkChain, the insert, delete and set calls change the list in memory, and
 * ActionListStore links it up again. Nothing reaches the dictionary before that last call, which
 * does its work only when the list's `changed` flag is set.
 */
#include "plugin/core/model/actions.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_node.h"

namespace folivo::forms {
namespace {

bool MeansOwnEntry(Atom trigger, AllowA allowA) { return trigger == key::U && allowA == AllowA::Yes; }

bool IsFieldTrigger(Atom trigger) {
    const std::array<Atom, 4> triggers = FieldTriggers();
    return std::ranges::find(triggers, trigger) != triggers.end();
}

/// An explicit destination is an array too: a page, then the name of a fit.
bool IsDestination(ObjHandle array) { return ObjArrayLength(array) > 1 && ObjIsName(ObjArrayGet(array, 1)); }

/// A destination cannot be followed by anything, so in a chain it becomes the action that it stands for.
ObjHandle AsLink(ObjHandle item) {
    // A dictionary is linked as it stands. Anything else is taken for a destination: [page /Fit]
    // becomes an action with S GoTo and D [page /Fit].
    if (ObjIsDict(item)) return item;
    const ObjHandle action = ObjNewDict(ObjGetDoc(item), Storage::Indirect);
    ObjDictPutName(action, key::S, key::GoTo);
    ObjDictPut(action, key::D, item);
    return action;
}

}  // namespace

std::array<Atom, 4> FieldTriggers() { return {key::K, key::F, key::V, key::C}; }

Action ObjGetActionFor(ObjHandle dict, Atom trigger, AllowA allowA) {
    if (!MeansOwnEntry(trigger, allowA)) return ModelActionFromObj(ObjDictFind(ObjDictFind(dict, key::AA), trigger));
    if (!ObjIsDict(dict)) return {};
    // Dest wins when both entries exist, so the result may wrap a destination array instead of an
    // action dictionary.
    return ModelActionFromObj(ObjDictGet(dict, ObjDictHasKey(dict, key::Dest) ? key::Dest : key::A));
}

bool ObjHasActionFor(ObjHandle dict, Atom trigger, AllowA allowA) {
    return TryOr(false, [&] {
        if (trigger) return ModelActionIsValid(ObjGetActionFor(dict, trigger, allowA));
        // Without a trigger the presence of a key is enough, whatever it holds.
        return ObjDictHasKey(dict, key::Dest) || ObjDictHasKey(dict, key::A) || ObjDictHasKey(dict, key::AA);
    });
}

void ObjSetActionFor(ObjHandle dict, Atom trigger, Action action, AllowA allowA) {
    const ObjHandle object = ModelActionGetObj(action);
    if (!MeansOwnEntry(trigger, allowA)) return ObjDictPut(ObjDictGetDirectDict(dict, key::AA), trigger, object);
    if (!ObjIsDict(object) && !ObjIsNull(object)) return ObjDictPut(dict, key::Dest, object);
    ObjDictPut(dict, key::A, object);
    // A Dest left here would hide the new A, because ObjGetActionFor looks at Dest first. With a
    // null action this also clears a destination.
    ObjDictRemove(dict, key::Dest);
}

bool AnnotHasActionFor(ModelAnnot annot, Atom trigger) {
    return ObjHasActionFor(ModelAnnotGetObj(annot), trigger, AllowA::Yes);
}

Action AnnotGetActionFor(ModelAnnot annot, Atom trigger) {
    return ObjGetActionFor(ModelAnnotGetObj(annot), trigger, AllowA::Yes);
}

Action FieldGetActionInherited(FieldNode node, Atom trigger) {
    for (; FieldNodeIsValid(node); node = FieldNodeGetParent(node)) {
        const Action action = ObjGetActionFor(FieldNodeGetObj(node), trigger, AllowA::No);
        // Only the value triggers climb to the parent. For any other trigger the first node's
        // answer is final, even when it is no action.
        if (ModelActionIsValid(action) || !IsFieldTrigger(trigger)) return action;
    }
    return {};
}

void FieldSetActionFor(FieldNode node, Atom trigger, Action action) {
    ObjSetActionFor(FieldNodeGetObj(IsFieldTrigger(trigger) ? FieldNodeAbovePureWidget(node) : node), trigger, action,
                    AllowA::Yes);
}

bool ActionWalkChain(Action action, const std::function<bool(Action)>& visit) {
    ObjVisited visited;
    // The vector serves as a stack, and `visited` ends chains that loop back on themselves.
    for (std::vector<ObjHandle> unvisited{ModelActionGetObj(action)}; !unvisited.empty();) {
        const ObjHandle next = unvisited.back();
        unvisited.pop_back();
        if (ObjIsNull(next) || !visited.FirstVisit(next)) continue;
        if (ObjIsArray(next) && !IsDestination(next)) {
            // Pushed in reverse, the first element is popped first. When Next is [B, C] and B is
            // followed by D, the order is B, D, C.
            for (const ObjHandle element : ObjElementsReversed(next)) unvisited.push_back(element);
        } else {
            if (!visit(ModelActionFromObj(next))) return false;
            // Next is read after the visit, so a change that `visit` makes to it steers the rest
            // of the walk.
            unvisited.push_back(ObjDictFind(next, key::Next));
        }
    }
    return true;
}

ActionList ActionListFromTrigger(ObjHandle dict, Atom trigger, std::string_view name, AllowA allowA) {
    // A failed read returns this list. As `changed` is false in it, storing it unedited leaves the
    // dictionary's actions alone.
    const ActionList empty{.trigger = trigger, .name = std::string{name}};
    return TryOr(empty, [&] {
        ActionList list = empty;
        ActionWalkChain(ObjGetActionFor(dict, trigger, allowA), [&](Action action) {
            list.items.push_back(action);
            return list.changed = true;
        });
        return list;
    });
}

bool ActionListInsert(ActionList& list, size_t index, Action action) {
    const auto same = [&](Action item) { return ObjEqual(ModelActionGetObj(item), ModelActionGetObj(action)); };
    if (std::ranges::any_of(list.items, same)) return false;
    // An index past the end is cut to the size: 9 in a list of three inserts at 3.
    list.items.insert(list.items.begin() + static_cast<ptrdiff_t>(std::min(index, list.items.size())), action);
    return list.changed = true;
}

void ActionListDelete(ActionList& list, size_t index) {
    if (index >= list.items.size()) Raise(kErrBadArgument);
    list.items.erase(list.items.begin() + static_cast<ptrdiff_t>(index));
    list.changed = true;
}

void ActionListSetAt(ActionList& list, size_t index, Action action) {
    if (index < list.items.size()) {
        // Replacing does not look for duplicates. ActionListStore drops a repeated action later.
        list.items[index] = action;
    } else {
        ActionListInsert(list, index, action);
    }
    list.changed = true;
}

Action ActionListGet(const ActionList& list, size_t index) {
    return index < list.items.size() ? list.items[index] : Action{};
}

void ActionListStore(ObjHandle dict, const ActionList& list, AllowA allowA) {
    if (!list.changed) return;
    BestEffort([&] {
        std::vector<ObjHandle> chain;
        ObjVisited visited;
        for (const Action item : list.items) {
            const ObjHandle object = ModelActionGetObj(item);
            // Each action has only one Next, so a repeat would turn the chain into a loop. A, B, A
            // is stored as A, B.
            if (!ObjIsNull(object) && visited.FirstVisit(object)) chain.push_back(object);
        }
        // A lone destination stays an array, which ObjSetActionFor can put into Dest.
        if (chain.size() > 1) std::ranges::transform(chain, chain.begin(), AsLink);
        // The null at the end has two uses: for an empty list it is the front, which removes the
        // trigger's action, and otherwise it clears an old Next of the last action.
        chain.emplace_back();

        ObjSetActionFor(dict, list.trigger, ModelActionFromObj(chain.front()), allowA);
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            if (ObjIsDict(chain[i])) ObjDictPut(chain[i], key::Next, chain[i + 1]);
        }
    });
}

}  // namespace folivo::forms
