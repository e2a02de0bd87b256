/*
 * Keeps one list of listeners for each broadcast number and calls them when an event is fired. All
 * lists sit in one global vector, which is empty before BroadcastListsNew and after
 * BroadcastListsFree; in that state every lookup finds no list, so adding answers -1 and firing
 * does nothing.
 */
#include "plugin/core/base/broadcast.h"

#include <algorithm>
#include <vector>

namespace folivo::forms {
namespace {

struct BroadcastListener {
    BroadcastProc procedure;
    BroadcastErrorProc onError;
    int32_t id;
    void* client;
};

struct BroadcastList {
    // Only counts up while the lists exist, so the id of a listener that was removed is not given
    // to a later one.
    int32_t lastId = 0;
    std::vector<BroadcastListener> listeners;

    bool Holds(int32_t id) const { return std::ranges::count(listeners, id, &BroadcastListener::id) > 0; }
};

std::vector<BroadcastList> gLists;

BroadcastList* BroadcastListGet(Broadcast number) {
    const auto index = static_cast<size_t>(number);
    return index < gLists.size() ? &gLists[index] : nullptr;
}

}  // namespace

bool BroadcastListsNew() {
    // Try answers the error if there was one, so true means that the lists were made.
    return !Try([] { gLists.assign(kBroadcastListCount, {}); });
}

void BroadcastListsFree() { gLists.clear(); }

int32_t BroadcastAddListener(Broadcast number, BroadcastProc listener, BroadcastErrorProc onError, void* client) {
    BroadcastList* list = BroadcastListGet(number);
    if (!list) return -1;
    list->listeners.push_back({listener, onError, ++list->lastId, client});
    return list->lastId;
}

void BroadcastRemoveListener(Broadcast number, int32_t id) {
    BroadcastList* list = BroadcastListGet(number);
    if (list && std::erase_if(list->listeners, [&](const auto& listener) { return listener.id == id; }) == 0) {
        Raise(kErrBadArgument);
    }
}

void BroadcastFire(Broadcast number, FieldEventData& data) {
    const BroadcastList* list = BroadcastListGet(number);
    if (!list) return;

    // A copy, because a listener may change the list. One that has left meanwhile is not called.
    const std::vector<BroadcastListener> listeners = list->listeners;
    size_t reached = 0;
    const auto error = Try([&] {
        while (reached < listeners.size()) {
            // Counted before the call, so a listener that raises is among those reached: when the
            // second of three raises, `reached` is 2 and the third hears nothing.
            const BroadcastListener& listener = listeners[reached++];
            if (listener.procedure && list->Holds(listener.id)) listener.procedure(&data, listener.client);
        }
    });
    if (!error) return;

    for (size_t i = 0; i < reached; ++i) {
        const BroadcastListener& listener = listeners[i];
        // Checked again here, since a listener or an earlier error procedure may have removed this
        // one.
        if (listener.onError && list->Holds(listener.id))
            BestEffort([&] { listener.onError(*error, &data, listener.client); });
    }
    if (*error != 0) Raise(*error);
}

}  // namespace folivo::forms
