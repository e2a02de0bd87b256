// The full names of a document's fields, for finding one by name.
#pragma once

#include <cstddef>
#include <list>
#include <string_view>
#include <vector>

namespace folivo::forms {

struct NameEntry;
/// Where the entries live, in the order that enumeration keeps.
using NameEntries = std::list<NameEntry>;

/// Open addressing with linear probing: a lookup mostly reads one slot, and then the entry it names. A form of ten
/// thousand fields outgrows the processor's nearer caches, where a node-based map spends its time on misses.
class NameTable {
public:
    NameEntry* Find(std::string_view name) const;
    /// The entry holds a name that the table does not.
    void Insert(NameEntries::iterator entry);
    /// `entry` is in the table. Answers where it lives, for the caller to free.
    NameEntries::iterator Erase(const NameEntry& entry);
    void Clear();
    size_t size() const { return count_; }

private:
    struct Slot {
        size_t hash = 0;
        NameEntry* entry = nullptr;
        NameEntries::iterator place;
    };

    size_t Home(size_t hash) const { return hash & (slots_.size() - 1); }
    size_t Next(size_t slot) const { return (slot + 1) & (slots_.size() - 1); }
    void Place(Slot slot);

    /// A power of two in size, never more than half full.
    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace folivo::forms
