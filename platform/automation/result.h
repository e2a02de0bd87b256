// How a call of an automation object ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folivo::automation {

/// The 128-bit identifier of a class, an interface or a library, as text in braces.
using Guid = std::string_view;

/// A failure has the top bit set.
enum class HResult : uint32_t {
    Ok = 0,
    False = 1,
    NoInterface = 0x80004002,
    Fail = 0x80004005,
    MemberNotFound = 0x80020003,
    /// Also the value that stands in for an omitted argument.
    ParamNotFound = 0x80020004,
    TypeMismatch = 0x80020005,
    UnknownName = 0x80020006,
    Overflow = 0x8002000A,
    BadParamCount = 0x8002000E,
    ElementNotFound = 0x8002802B,
    NoAggregation = 0x80040110,
    /// The object has been released.
    Disconnected = 0x80010108,
    OutOfMemory = 0x8007000E,
    InvalidArg = 0x80070057,
};

/// A failure whose meaning an interface defines for itself.
constexpr HResult InterfaceError(uint32_t code) { return HResult{0x80040000 | (0x200 + code)}; }

/// What an object has to say about a failure.
struct ErrorInfo {
    std::u16string description;
    Guid interface;
    /// The ProgID of the object's class; empty when it has none.
    std::string source;
};

/// What a member throws to fail. It gets no further than Object::Invoke.
struct Failure {
    HResult code;
    std::optional<ErrorInfo> info;
};

inline void Require(bool condition, HResult otherwise) {
    if (!condition) throw Failure{otherwise};
}

/// A value, or the failure that came in its place.
template <class Value>
struct Outcome {
    HResult code = HResult::Ok;
    Value value;
    std::optional<ErrorInfo> info;
};

/// The code and its description in UTF-8, such as "0x80070057: The argument is not valid".
std::string FailureText(const Failure& failure);
/// Its eight hexadecimal digits.
std::string ResultDigits(HResult code);

}  // namespace folivo::automation
