#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace folivo {

/// One word that stands for an object which someone else owns. It may outlive the object: the owner
/// checks it at every use (see Tracked) and never gives the same word to another object.
template <class Tag>
class Handle {
public:
    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    constexpr explicit Handle(uint64_t word) : word_(word) {}

    constexpr uint64_t word() const { return word_; }
    /// Whether the handle is not null. It says nothing about whether the object still lives.
    constexpr explicit operator bool() const { return word_ != 0; }

    /// For passing the handle as a callback's client data.
    void* ToClientData() const { return reinterpret_cast<void*>(word_); }
    static Handle FromClientData(void* data) { return Handle{reinterpret_cast<uint64_t>(data)}; }

    friend constexpr auto operator<=>(Handle, Handle) = default;

private:
    uint64_t word_ = 0;
};

}  // namespace folivo

template <class Tag>
struct std::hash<folivo::Handle<Tag>> {
    size_t operator()(folivo::Handle<Tag> handle) const noexcept { return handle.word(); }
};
