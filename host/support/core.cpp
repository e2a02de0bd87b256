// Exception frames, atoms, callbacks and memory.
#include <cstdlib>
#include <deque>
#include <unordered_map>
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

struct AtomTable {
    std::deque<std::string> texts;
    std::unordered_map<std::string_view, Atom> byText;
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

Atom CoreAtomFromString(std::string_view text) {
    auto& [texts, byText] = Atoms();
    if (const auto known = byText.find(text); known != byText.end()) return known->second;
    if (texts.size() == kNoAtom.id) Raise(kErrNoMemory);
    const Atom atom{static_cast<uint16_t>(texts.size())};
    byText.emplace(texts.emplace_back(text), atom);
    return atom;
}

std::string_view CoreAtomToString(Atom atom) {
    const auto& texts = Atoms().texts;
    return atom.id < texts.size() ? std::string_view{texts[atom.id]} : "";
}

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
