/*
 * Keeps the listeners of each notification type in the order they were added, and calls them in
 * that order.
 */
#include "host/support/notifier.h"

#include <algorithm>
#include <map>
#include <vector>

namespace folivo::host {
namespace {

struct Listener {
    Proc procedure;
    void* client;
    bool operator==(const Listener&) const = default;
};

std::map<int32_t, std::vector<Listener>> gListeners;

}  // namespace

void ListenerAdd(int32_t type, Proc listener, void* client) { gListeners[type].push_back({listener, client}); }

void ListenerRemove(int32_t type, Proc listener, void* client) {
    // Takes out every equal entry, so one removal undoes repeated additions of the same pair.
    std::erase(gListeners[type], Listener{listener, client});
}

void ForEachListener(int32_t type, const std::function<void(Proc, void*)>& call) {
    const std::vector<Listener>& current = gListeners[type];
    // Walks a copy, because a listener may add or remove others while it runs, which would
    // invalidate iterators into the live list.
    for (const Listener& listener : std::vector{current}) {
        if (std::ranges::find(current, listener) == current.end()) continue;
        BestEffort([&] { call(listener.procedure, listener.client); });
    }
}

}  // namespace folivo::host
