// The owner's side of a checked handle.
#pragma once

#include <vector>

#include "sdk/errors.h"
#include "sdk/handle.h"

namespace folivo {

/// Base of an object that is known to others by a handle:
///
///     class Document : public Tracked<Document, ModelDoc> { ... };
///     if (Document* document = Document::Find(handle)) ...
///
/// A handle is a slot number and the slot's generation, so a check costs one comparison.
template <class Object, class HandleType = Handle<Object>>
class Tracked {
public:
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    HandleType handle() const { return HandleType{uint64_t{registry().slots[index_].generation} << 32 | index_}; }

    /// The object, or null when the handle is null or its object is gone.
    static Object* Find(HandleType handle) {
        const auto& slots = registry().slots;
        const auto index = static_cast<uint32_t>(handle.word());
        if (index >= slots.size() || slots[index].generation != handle.word() >> 32) return nullptr;
        return static_cast<Object*>(slots[index].object);
    }

    /// The object. Raises kErrBadArgument where Find answers null.
    static Object& From(HandleType handle) {
        Object* object = Find(handle);
        if (!object) Raise(kErrBadArgument);
        return *object;
    }

protected:
    Tracked() {
        Registry& all = registry();
        if (all.firstFree == kNoSlot) {
            all.slots.emplace_back();
            all.firstFree = static_cast<uint32_t>(all.slots.size() - 1);
        }
        index_ = all.firstFree;
        all.firstFree = all.slots[index_].nextFree;
        all.slots[index_].object = this;
    }

    ~Tracked() {
        Registry& all = registry();
        Slot& slot = all.slots[index_];
        slot = {.generation = slot.generation + 1, .nextFree = all.firstFree};
        all.firstFree = index_;
    }

private:
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    struct Slot {
        Tracked* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = kNoSlot;
    };
    struct Registry {
        std::vector<Slot> slots;
        uint32_t firstFree = kNoSlot;
    };

    static Registry& registry() {
        // Never destroyed, so that objects with static lifetime may end in any order.
        static auto* all = new Registry;
        return *all;
    }

    uint32_t index_;
};

}  // namespace folivo
