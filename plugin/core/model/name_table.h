// The full names of a document's fields, for finding one by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/types.h"

namespace folivo::forms {

struct NameEntry;
/// Where the entries live, in the order that enumeration keeps.
using NameEntries = std::list<NameEntry>;

/// Open addressing with linear probing, over slots of eight bytes. The table keeps each name's bytes and first node,
/// packed together in one string of its own: finding that node reads one slot and the bytes around the name, and
/// neither the entry nor any node. A form of ten thousand fields scatters its entries and nodes over a heap far larger
/// than the processor's nearer caches, where every further dependent read would miss.
class NameTable {
public:
    NameEntry* Find(std::string_view name) const;
    /// What SetFirst last gave for the name, or null for a name that the table does not hold.
    FieldNode FirstOf(std::string_view name) const;
    /// The name's entry. For a name that the table does not hold, a new one at the front of `entries`, whose first node
    /// is null until SetFirst. The name is hashed here alone: the entry keeps its hash for SetFirst and Erase. Raises
    /// kErrNoMemory when the names would need more than 4 GiB.
    NameEntry& FindOrInsert(std::string_view name, NameEntries& entries);
    /// `entry` is in the table, made by FindOrInsert.
    void SetFirst(const NameEntry& entry, FieldNode first);
    /// `entry` is in the table, made by FindOrInsert. Answers where it lives, for the caller to free.
    NameEntries::iterator Erase(const NameEntry& entry);
    void Clear();
    size_t size() const { return count_; }

private:
    struct Slot {
        /// The low half of the name's hash, which is all that places a slot.
        uint32_t hash = 0;
        /// Where the name's Header lies in names_; kFree for a free slot.
        uint32_t name = kFree;
    };
    static constexpr uint32_t kFree = 0;
    /// How each name begins in names_. Its bytes follow.
    struct Header {
        FieldNode first;
        /// As wide as `first`, which leaves no padding.
        uint64_t length = 0;
    };

    size_t Home(uint32_t hash) const { return hash & (slots_.size() - 1); }
    size_t Next(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    Header HeaderAt(uint32_t offset) const;
    std::string_view NameAt(uint32_t offset) const;
    /// The slot that holds the name, or slots_.size() for none.
    size_t SlotOf(std::string_view name) const;
    size_t SlotOf(std::string_view name, uint32_t hash) const;
    /// The entry holds a name that the table does not, and its hash.
    void Insert(NameEntries::iterator entry);
    void Place(const Slot& slot, NameEntries::iterator place);
    /// Copies the names in the table into a new names_, leaving out those erased.
    void PackNames();

    /// A power of two in size, never more than three quarters full.
    std::vector<Slot> slots_;
    /// The entry of each slot. Only changes read them, so they stay out of the slots that lookups read.
    std::vector<NameEntries::iterator> places_;
    /// Begins with the bytes of no name, so that no slot's name lies at kFree.
    std::string names_ = std::string(sizeof(Header), '\0');
    /// The bytes in names_ that belong to names erased since they were last packed.
    size_t erasedBytes_ = 0;
    size_t count_ = 0;
};

}  // namespace folivo::forms
