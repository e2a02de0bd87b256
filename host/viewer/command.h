#pragma once

#include <functional>

#include "sdk/errors.h"

namespace folivo::host {

/// What a menu item or a toolbar button does. A test that raises counts as false.
struct Command {
    std::function<void()> execute;
    std::function<bool()> enabled;
    std::function<bool()> marked;

    bool IsEnabled() const { return !enabled || TryOr(false, enabled); }
    bool IsMarked() const { return marked && TryOr(false, marked); }

    /// Answers false when it is not enabled. The command may destroy its own item.
    bool Run() const {
        if (!IsEnabled()) return false;
        if (const auto copy = execute) copy();
        return true;
    }
};

/// A plug-in's procedure with its client data; empty for null.
template <class Result>
std::function<Result()> Bind(Result (*procedure)(void*), void* client) {
    if (!procedure) return nullptr;
    return [=] { return procedure(client); };
}

}  // namespace folivo::host
