// Exception frames, atoms, callbacks and memory.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "host/support/failure.h"
#include "host/support/support.h"

namespace folivo::host {
namespace {

struct Frame {
    ExceptionFrame* frame;
    RestoreProc restore;
};

std::vector<Frame> gFrames;
ErrorCode gLastError = 0;

// Atoms last as long as the process, and a new one takes no allocation unless its chunk is full: under the
// fuzzers, an input that ends with more memory taken than it began with is run a second time to look for a leak.
// The texts' bytes go in large chunks (a text longer than a chunk gets a block of its own), their views in a
// table reserved for every id, and the ids in an open-addressed hash with twice as many slots as there are ids,
// so that a probe always meets an empty slot.
class AtomTable {
public:
    AtomTable() { texts_.reserve(kNoAtom.id); }

    Atom FromString(std::string_view text) {
        uint16_t* slot = Slot(text);
        if (*slot != kNoAtom.id) return Atom{*slot};
        if (texts_.size() == kNoAtom.id) Raise(kErrNoMemory);
        *slot = static_cast<uint16_t>(texts_.size());
        texts_.push_back(Keep(text));
        return Atom{*slot};
    }

    std::string_view ToString(Atom atom) const { return atom.id < texts_.size() ? texts_[atom.id] : ""; }

    AtomsMark Now() const { return {texts_.size(), blocks_.size(), next_, free_}; }

    // The slots are emptied from the newest atom back: each one's probe passed over only the slots of older atoms,
    // so its own is still found once those of newer ones are empty again.
    void ForgetSince(const AtomsMark& mark) {
        while (texts_.size() > mark.count) {
            *Slot(texts_.back()) = kNoAtom.id;
            texts_.pop_back();
        }
        blocks_.resize(mark.blocks);
        next_ = mark.next;
        free_ = mark.free;
    }

private:
    static constexpr size_t kChunkSize = size_t{64} << 10;
    static constexpr size_t kSlotCount = size_t{1} << 17;

    // The slot that holds the text's id, or else the empty one where it would go.
    uint16_t* Slot(std::string_view text) {
        for (size_t index = std::hash<std::string_view>{}(text);; ++index) {
            uint16_t& slot = slots_[index % kSlotCount];
            if (slot == kNoAtom.id || texts_[slot] == text) return &slot;
        }
    }

    std::string_view Keep(std::string_view text) {
        char* place;
        if (text.size() > kChunkSize) {
            place = blocks_.emplace_back(std::make_unique<char[]>(text.size())).get();
        } else {
            if (text.size() > free_) {
                // What is left of the old chunk stays unused.
                next_ = blocks_.emplace_back(std::make_unique<char[]>(kChunkSize)).get();
                free_ = kChunkSize;
            }
            place = next_;
            next_ += text.size();
            free_ -= text.size();
        }
        std::copy(text.begin(), text.end(), place);
        return {place, text.size()};
    }

    std::vector<std::string_view> texts_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    size_t free_ = 0;
    std::unique_ptr<uint16_t[]> slots_ = [] {
        auto slots = std::make_unique_for_overwrite<uint16_t[]>(kSlotCount);
        std::fill_n(slots.get(), kSlotCount, kNoAtom.id);
        return slots;
    }();
};

AtomTable& Atoms() {
    static AtomTable table;
    return table;
}

}  // namespace

void CoreFramePush(ExceptionFrame* frame, RestoreProc restore) { gFrames.push_back({frame, restore}); }

void CoreFramePop() { gFrames.pop_back(); }

void CoreErrorRaise(ErrorCode code) {
    gLastError = code;
    if (!gFrames.empty()) gFrames.back().restore(gFrames.back().frame);
    throw Raised{code};
}

ErrorCode CoreErrorGetCode() { return gLastError; }

Atom CoreAtomFromString(std::string_view text) { return Atoms().FromString(text); }

std::string_view CoreAtomToString(Atom atom) { return Atoms().ToString(atom); }

AtomsMark AtomsNow() { return Atoms().Now(); }

void AtomsForgetSince(const AtomsMark& mark) { Atoms().ForgetSince(mark); }

std::string_view CoreGetAppValue(Atom key) { return CoreAtomToString(key) == "Product" ? "Folivo" : ""; }

// Host and plug-ins share one calling convention, so a procedure is its own callback.
Proc CoreCallbackNew(ExtensionId, Proc procedure) { return procedure; }

void CoreCallbackFree(Proc) {}

void* SupMemAlloc(size_t size) { return SupMemRealloc(nullptr, size); }

void* SupMemRealloc(void* block, size_t size) {
    return gAllocationFailure.IsDue() ? nullptr : std::realloc(block, size ? size : 1);
}

void SupMemFree(void* block) { std::free(block); }

}  // namespace folivo::host
