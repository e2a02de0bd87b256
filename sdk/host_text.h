#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/errors.h"
#include "sdk/support.h"

namespace folivo {

/// Owned bytes in the host's memory, so that one side of a table can make them and the other free them.
/// They may hold NULs and are always followed by two. Raises kErrNoMemory when the host has no memory.
class HostText {
public:
    HostText() = default;
    explicit HostText(std::string_view bytes) { append(bytes); }
    HostText(const HostText& other) : HostText(other.view()) {}
    HostText(HostText&& other) noexcept { swap(other); }
    HostText& operator=(HostText other) noexcept {
        swap(other);
        return *this;
    }
    ~HostText() {
        // At exit a text with static lifetime may outlive the host.
        if (bytes_ && SupportTable::IsPresent()) SupMemFree(bytes_);
    }

    std::string_view view() const { return {c_str(), length_}; }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string{view()}; }
    const char* c_str() const { return bytes_ ? bytes_ : "\0"; }
    size_t size() const { return length_; }
    bool empty() const { return length_ == 0; }

    /// `more` may be a part of this text.
    void append(std::string_view more) {
        if (more.empty()) return;
        const size_t length = length_ + more.size();
        HostText old;  // keeps `more` alive while the bytes move
        if (!bytes_ || length + kTerminator > capacity_) {
            old = WithCapacity(length + length_ / 2 + kTerminator);
            swap(old);
            std::memcpy(bytes_, old.c_str(), old.length_);
            length_ = old.length_;
        }
        std::memcpy(bytes_ + length_, more.data(), more.size());
        std::memset(bytes_ + length, 0, kTerminator);
        length_ = static_cast<uint32_t>(length);
    }

    /// Empties the text, overwriting its bytes first: for secrets.
    void wipe() {
        if (bytes_) explicit_bzero(bytes_, capacity_);
        length_ = 0;
    }

    friend bool operator==(const HostText& a, std::string_view b) { return a.view() == b; }

private:
    static constexpr size_t kTerminator = 2;
    static constexpr size_t kStep = 32;

    static HostText WithCapacity(size_t needed) {
        const size_t capacity = (needed / kStep + 1) * kStep;
        HostText text;
        text.bytes_ = capacity <= INT32_MAX ? static_cast<char*>(SupMemAlloc(capacity)) : nullptr;
        if (!text.bytes_) Raise(kErrNoMemory);
        text.capacity_ = static_cast<uint32_t>(capacity);
        return text;
    }

    void swap(HostText& other) noexcept {
        std::swap(bytes_, other.bytes_);
        std::swap(length_, other.length_);
        std::swap(capacity_, other.capacity_);
    }

    char* bytes_ = nullptr;
    uint32_t length_ = 0;
    uint32_t capacity_ = 0;
};

}  // namespace folivo
