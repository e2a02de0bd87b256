#include "plugin/core/model/name_table.h"

#include <algorithm>
#include <functional>

#include "plugin/core/model/node.h"

namespace folivo::forms {
namespace {

size_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

NameEntry* NameTable::Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const size_t hash = HashOf(name);
    for (size_t slot = Home(hash); slots_[slot].entry; slot = Next(slot)) {
        if (slots_[slot].hash == hash && slots_[slot].entry->name.view() == name) return slots_[slot].entry;
    }
    return nullptr;
}

void NameTable::Insert(NameEntries::iterator entry) {
    if (2 * (count_ + 1) > slots_.size()) {
        std::vector<Slot> old(std::max<size_t>(16, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.entry) Place(slot);
        }
    }
    Place({HashOf(entry->name.view()), &*entry, entry});
    ++count_;
}

void NameTable::Place(Slot slot) {
    size_t free = Home(slot.hash);
    while (slots_[free].entry) free = Next(free);
    slots_[free] = slot;
}

NameEntries::iterator NameTable::Erase(const NameEntry& entry) {
    size_t hole = Home(HashOf(entry.name.view()));
    while (slots_[hole].entry != &entry) hole = Next(hole);
    const NameEntries::iterator place = slots_[hole].place;
    // Each later slot of the run moves into the hole unless the hole lies before its home, where a lookup would
    // stop short of it.
    for (size_t slot = Next(hole); slots_[slot].entry; slot = Next(slot)) {
        const size_t home = Home(slots_[slot].hash);
        const bool homeAfterHole = hole <= slot ? hole < home && home <= slot : hole < home || home <= slot;
        if (homeAfterHole) continue;
        slots_[hole] = slots_[slot];
        hole = slot;
    }
    slots_[hole] = {};
    --count_;
    return place;
}

void NameTable::Clear() {
    slots_.clear();
    count_ = 0;
}

}  // namespace folivo::forms
