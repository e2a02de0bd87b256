// Handles that are closed with their owner.
#pragma once

#include <utility>

#include "sdk/document.h"

namespace folivo {

template <class HandleType, const auto& Close>
class Owned {
public:
    Owned() = default;
    explicit Owned(HandleType handle) : handle_(handle) {}
    Owned(Owned&& other) noexcept : handle_(other.release()) {}
    Owned& operator=(Owned other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Owned() {
        if (handle_) Close(handle_);
    }

    operator HandleType() const { return handle_; }
    explicit operator bool() const { return static_cast<bool>(handle_); }
    /// Hands it over, still open.
    HandleType release() { return std::exchange(handle_, nullptr); }

private:
    HandleType handle_;
};

using OwnedFile = Owned<File, SupFileClose>;
using OwnedObjDoc = Owned<ObjDoc, ObjDocClose>;
using OwnedModelDoc = Owned<ModelDoc, ModelDocClose>;

}  // namespace folivo
