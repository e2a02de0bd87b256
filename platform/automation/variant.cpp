/*
 * Fits a value to a declared type, or throws. Coerce picks the target; for numeric types
 * NumberWithin rounds where needed and checks the range, while strings must already be strings.
 */
#include "platform/automation/variant.h"

#include <cmath>
#include <limits>

namespace folivo::automation {
namespace {

template <class Value>
const Value& Exactly(const Variant& value) {
    Require(value.find<Value>(), HResult::TypeMismatch);
    return *value.find<Value>();
}

template <class Number>
double NumberWithin(const Variant& value) {
    using Limits = std::numeric_limits<Number>;
    // A bool does not count as a number: it fails in Exactly with TypeMismatch.
    double number = value.find<int32_t>() ? *value.find<int32_t>() : Exactly<double>(value);
    // A real that is no number stays one, for the member to judge; no whole number stands for it.
    if (std::isnan(number) && !Limits::is_integer) return number;
    if (Limits::is_integer) number = std::nearbyint(number);
    // Rounding comes first, so for Int16 32767.4 passes as 32767 and 32767.6 overflows. NaN meant
    // for a whole type fails both comparisons, and so overflows too.
    Require(number >= Limits::lowest() && number <= Limits::max(), HResult::Overflow);
    return number;
}

}  // namespace

Variant Coerce(const Variant& value, Type type) {
    switch (type) {
        case Type::Bool: return value.find<int32_t>() ? *value.find<int32_t>() != 0 : Exactly<bool>(value);
        case Type::Int16: return static_cast<int32_t>(NumberWithin<int16_t>(value));
        case Type::Int32: return static_cast<int32_t>(NumberWithin<int32_t>(value));
        // Only the range of a float is enforced; the value keeps its double precision.
        case Type::Float: return NumberWithin<float>(value);
        case Type::String: return Exactly<Bstr>(value);
        case Type::Any: return value;
        default: throw Failure{HResult::TypeMismatch};
    }
}

}  // namespace folivo::automation
