// What a host enumeration visits, as a list.
#pragma once

#include <vector>

#include "sdk/core.h"

namespace folivo::forms {

/// Each visit of `enumerate`, made into an `Item` from the visit's `Args`, in the order of the visits. `enumerate`
/// is called with the procedure and the client to hand to the host's enumeration.
template <class Item, class... Args, class Enumerate>
std::vector<Item> CollectVisits(Enumerate enumerate) {
    std::vector<Item> items;
    const ScopedCallback collect{+[](Args... args, void* client) {
        static_cast<std::vector<Item>*>(client)->push_back(Item{args...});
        return true;
    }};
    enumerate(collect.get(), &items);
    return items;
}

}  // namespace folivo::forms
