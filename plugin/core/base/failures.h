// What the model may pass over: a fault of the file that it reads, never a failure of the host.
#pragma once

#include <optional>
#include <utility>

#include "sdk/errors.h"

namespace folivo::forms {

/// Whether the host itself failed (it ran out of memory, or met an error of its own) rather than a file.
constexpr bool IsHostFailure(ErrorCode code) { return code == kErrGeneral || code == kErrNoMemory; }

/// As Try, but a failure of the host is raised again. Passed over like a fault of the file, it would leave out for
/// good what the next attempt reads whole.
template <class Body>
[[nodiscard]] std::optional<ErrorCode> TryPassingOver(Body&& body) {
    const std::optional<ErrorCode> error = Try(std::forward<Body>(body));
    if (error && IsHostFailure(*error)) Raise(*error);
    return error;
}

/// As TryPassingOver, where the caller goes on whatever the file's fault was. Each entry of a list that a damaged file
/// may spoil, such as a field's kid or a page's widget, is read so: a bad one is left out and the next one read.
template <class Body>
void PassOverFileFault(Body&& body) {
    static_cast<void>(TryPassingOver(std::forward<Body>(body)));
}

/// What `body` answers, or `fallback` when it raises for a fault of the file.
template <class Body, class Result = std::invoke_result_t<Body>>
[[nodiscard]] Result TryPassingOverOr(std::type_identity_t<Result> fallback, Body&& body) {
    PassOverFileFault([&] { fallback = std::forward<Body>(body)(); });
    return fallback;
}

}  // namespace folivo::forms
