// Raising, catching and cleaning up.
#pragma once

#include <exception>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "sdk/core.h"

namespace folivo {

/// Raises `code` through the host.
[[noreturn]] inline void Raise(ErrorCode code) {
    if (CoreTable::IsPresent()) CoreErrorRaise(code);
    throw Raised{code};
}

/// The restore routine of every frame. It throws where C would long-jump, so destructors run.
[[noreturn]] inline void ExceptionFrameRestore(ExceptionFrame*) { throw Raised{CoreErrorGetCode()}; }

/// The host's innermost exception frame for as long as it lives.
class ExceptionFrame {
public:
    ExceptionFrame() { CoreFramePush(this, ExceptionFrameRestore); }
    ExceptionFrame(const ExceptionFrame&) = delete;
    ExceptionFrame& operator=(const ExceptionFrame&) = delete;
    ~ExceptionFrame() { CoreFramePop(); }
};

/// Runs `body` in a frame of its own and answers the code that it raised, if any:
///
///     if (const auto error = Try([&] { ... })) Report(*error);
template <class Body>
[[nodiscard]] std::optional<ErrorCode> Try(Body&& body) noexcept {
    try {
        const ExceptionFrame frame;
        std::forward<Body>(body)();
        return std::nullopt;
    } catch (const Raised& raised) {
        return raised.code;
    } catch (const std::bad_alloc&) {
        return kErrNoMemory;
    } catch (const std::exception&) {
        return kErrGeneral;
    }
}

/// Runs `body` in a frame of its own and drops whatever it raised: for work whose failure the caller would neither
/// report nor act on, such as a clean-up, a repaint or a notice to someone else.
template <class Body>
void BestEffort(Body&& body) noexcept {
    static_cast<void>(Try(std::forward<Body>(body)));
}

/// What `body` answers, or `fallback` when it raises.
template <class Body, class Result = std::invoke_result_t<Body>>
[[nodiscard]] Result TryOr(std::type_identity_t<Result> fallback, Body&& body) {
    BestEffort([&] { fallback = std::forward<Body>(body)(); });
    return fallback;
}

/// Runs a clean-up on every way out of a scope. An error raised by the clean-up is dropped.
template <class Cleanup>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { BestEffort(cleanup_); }

private:
    Cleanup cleanup_;
};

/// Runs a clean-up when a scope is left by a raise. An error raised by the clean-up is dropped.
template <class Cleanup>
class [[nodiscard]] OnFailure {
public:
    explicit OnFailure(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
    OnFailure(const OnFailure&) = delete;
    OnFailure& operator=(const OnFailure&) = delete;
    ~OnFailure() {
        if (std::uncaught_exceptions() > raisesAtEntry_) BestEffort(cleanup_);
    }

private:
    Cleanup cleanup_;
    int raisesAtEntry_ = std::uncaught_exceptions();
};

/// Gives a variable another value for the length of a scope.
template <class Value>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(Value& variable, std::type_identity_t<Value> value)
        : variable_(variable), saved_(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = std::move(saved_); }

private:
    Value& variable_;
    Value saved_;
};

}  // namespace folivo
