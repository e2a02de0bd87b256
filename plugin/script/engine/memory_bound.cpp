#include "plugin/script/engine/memory_bound.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace folivo::forms::js {
namespace {

constexpr size_t kMegabyte = 1 << 20;
/// How much more memory the process may hold while a script runs than it held when the engine started.
constexpr size_t kScriptMemory = 512 * kMegabyte;
/// A script that comes this close is stopped, before the engine's own needs would meet the bound.
constexpr size_t kScriptMemoryMargin = 128 * kMegabyte;
/// What a run may add however much the earlier ones kept, the margin included.
constexpr size_t kRunRoom = kScriptMemoryMargin + 16 * kMegabyte;

}  // namespace

size_t MemoryBound::ProcessBytes() {
    // Kept open: it is read at the start of every script, and again while one runs.
    static const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    std::array<char, 128> text{};
    const ssize_t length = pread(statm, text.data(), text.size() - 1, 0);
    if (length <= 0) return 0;
    // Size, resident, shared, text, library, data: in pages.
    std::string_view fields{text.data(), static_cast<size_t>(length)};
    for (int field = 0; field < 5; ++field) fields.remove_prefix(std::min(fields.find(' ') + 1, fields.size()));
    size_t pages = 0;
    std::from_chars(fields.data(), fields.data() + fields.size(), pages);
    return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

MemoryBound::MemoryBound(size_t base) : bound_(std::max(base + kScriptMemory, ProcessBytes() + kRunRoom)) {
    // Without its own figures the process is left as it is.
    if (base == 0) return;
    getrlimit(RLIMIT_DATA, &outside_);
    rlimit bound = outside_;
    bound.rlim_cur = std::min<rlim_t>(outside_.rlim_cur, bound_);
    setrlimit(RLIMIT_DATA, &bound);
    bounded_ = true;
}

MemoryBound::~MemoryBound() {
    if (bounded_) setrlimit(RLIMIT_DATA, &outside_);
}

bool MemoryBound::isNear() const { return bounded_ && ProcessBytes() > bound_ - kScriptMemoryMargin; }

}  // namespace folivo::forms::js
