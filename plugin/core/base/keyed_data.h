#pragma once

#include <unordered_map>

namespace folivo::forms {

/// Data attached to handles: one registry for each kind of data, so that the kind needs no key of its own.
/// Whoever sets an entry removes it when its owner goes away.
template <class Owner, class Data>
class KeyedData {
public:
    /// Replaces what the owner had.
    Data& Set(Owner owner, Data data) { return entries_.insert_or_assign(owner, std::move(data)).first->second; }

    /// Null when the owner has no entry. Valid until that entry is removed.
    Data* Get(Owner owner) {
        const auto entry = entries_.find(owner);
        return entry != entries_.end() ? &entry->second : nullptr;
    }

    /// Answers whether there was an entry. The data ends after it has left the registry.
    bool Remove(Owner owner) { return !entries_.extract(owner).empty(); }

private:
    std::unordered_map<Owner, Data> entries_;
};

}  // namespace folivo::forms
