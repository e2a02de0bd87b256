#include "plugin/core/model/name_table.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "plugin/core/model/node.h"
#include "sdk/errors.h"

namespace folivo::forms {
namespace {

uint32_t HashOf(std::string_view name) { return static_cast<uint32_t>(std::hash<std::string_view>{}(name)); }

}  // namespace

NameTable::Header NameTable::HeaderAt(uint32_t offset) const {
    Header header;
    std::memcpy(&header, names_.data() + offset, sizeof header);
    return header;
}

std::string_view NameTable::NameAt(uint32_t offset) const {
    return std::string_view{names_}.substr(offset + sizeof(Header), HeaderAt(offset).length);
}

size_t NameTable::SlotOf(std::string_view name) const { return SlotOf(name, HashOf(name)); }

size_t NameTable::SlotOf(std::string_view name, uint32_t hash) const {
    if (slots_.empty()) return 0;
    for (size_t slot = Home(hash); slots_[slot].name != kFree; slot = Next(slot)) {
        if (slots_[slot].hash == hash && NameAt(slots_[slot].name) == name) return slot;
    }
    return slots_.size();
}

NameEntry* NameTable::Find(std::string_view name) const {
    const size_t slot = SlotOf(name);
    return slot < slots_.size() ? &*places_[slot] : nullptr;
}

FieldNode NameTable::FirstOf(std::string_view name) const {
    const size_t slot = SlotOf(name);
    return slot < slots_.size() ? HeaderAt(slots_[slot].name).first : nullptr;
}

NameEntry& NameTable::FindOrInsert(std::string_view name, NameEntries& entries) {
    const uint32_t hash = HashOf(name);
    if (const size_t slot = SlotOf(name, hash); slot < slots_.size()) return *places_[slot];
    entries.push_front({HostText{name}, hash});
    Insert(entries.begin());
    return entries.front();
}

void NameTable::Insert(NameEntries::iterator entry) {
    const std::string_view name = entry->name.view();
    if (names_.size() + sizeof(Header) + name.size() > UINT32_MAX) Raise(kErrNoMemory);
    if (4 * (count_ + 1) > 3 * slots_.size()) {
        std::vector<Slot> oldSlots(std::max<size_t>(16, 2 * slots_.size()));
        std::vector<NameEntries::iterator> oldPlaces(oldSlots.size());
        oldSlots.swap(slots_);
        oldPlaces.swap(places_);
        for (size_t slot = 0; slot < oldSlots.size(); ++slot) {
            if (oldSlots[slot].name != kFree) Place(oldSlots[slot], oldPlaces[slot]);
        }
    }
    const auto offset = static_cast<uint32_t>(names_.size());
    const Header header{.length = name.size()};
    names_.append(reinterpret_cast<const char*>(&header), sizeof header).append(name);
    Place({.hash = entry->hash, .name = offset}, entry);
    ++count_;
}

void NameTable::Place(const Slot& slot, NameEntries::iterator place) {
    size_t free = Home(slot.hash);
    while (slots_[free].name != kFree) free = Next(free);
    slots_[free] = slot;
    places_[free] = place;
}

void NameTable::SetFirst(const NameEntry& entry, FieldNode first) {
    const uint32_t name = slots_[SlotOf(entry.name, entry.hash)].name;
    Header header = HeaderAt(name);
    header.first = first;
    std::memcpy(names_.data() + name, &header, sizeof header);
}

NameEntries::iterator NameTable::Erase(const NameEntry& entry) {
    size_t hole = SlotOf(entry.name, entry.hash);
    const NameEntries::iterator place = places_[hole];
    erasedBytes_ += sizeof(Header) + entry.name.size();
    // Each later slot of the run moves into the hole unless the hole lies before its home, where a lookup would
    // stop short of it.
    for (size_t slot = Next(hole); slots_[slot].name != kFree; slot = Next(slot)) {
        const size_t home = Home(slots_[slot].hash);
        const bool homeAfterHole = hole <= slot ? hole < home && home <= slot : hole < home || home <= slot;
        if (homeAfterHole) continue;
        slots_[hole] = slots_[slot];
        places_[hole] = places_[slot];
        hole = slot;
    }
    slots_[hole] = {};
    places_[hole] = {};
    --count_;
    // Packed only once the erased bytes outweigh the others, the names cost fewer copied bytes than were erased.
    if (2 * erasedBytes_ > names_.size()) PackNames();
    return place;
}

void NameTable::PackNames() {
    std::string packed(sizeof(Header), '\0');
    packed.reserve(names_.size() - erasedBytes_);
    for (Slot& slot : slots_) {
        if (slot.name == kFree) continue;
        const size_t bytes = sizeof(Header) + HeaderAt(slot.name).length;
        const auto offset = static_cast<uint32_t>(packed.size());
        packed.append(names_, slot.name, bytes);
        slot.name = offset;
    }
    names_.swap(packed);
    erasedBytes_ = 0;
}

void NameTable::Clear() {
    slots_.clear();
    places_.clear();
    names_.resize(sizeof(Header));
    erasedBytes_ = 0;
    count_ = 0;
}

}  // namespace folivo::forms
