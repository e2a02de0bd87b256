// The values that pass between an automation object and its clients.
#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "platform/automation/result.h"

namespace folivo::automation {

class Object;
/// One counted reference. An object ends with its last.
using Ref = std::shared_ptr<Object>;

/// UTF-16. There is no null string beside the empty one.
using Bstr = std::u16string;

/// The types that a member can declare.
enum class Type { Void, Bool, Int16, Int32, Float, String, Any, Object, Enumerator };

struct Variant;

/// One dimension. An array of more is an array of arrays.
struct Array {
    /// String, or Any for all other arrays.
    Type elementType = Type::Any;
    std::vector<Variant> elements;
};

/// A cursor over objects, to which it holds references of its own. A copy moves independently.
class Enumerator {
public:
    explicit Enumerator(std::vector<Ref> objects) : objects_(std::move(objects)) {}

    /// Null after the last.
    Ref Next() { return position_ < objects_.size() ? objects_[position_++] : nullptr; }
    void Reset() { position_ = 0; }

private:
    std::vector<Ref> objects_;
    size_t position_ = 0;
};

/// Whole numbers of any declared width travel as int32_t, and reals as double.
struct Variant : std::variant<std::monostate, HResult, bool, int32_t, double, Bstr, Array, Ref, Enumerator> {
    using variant::variant;

    /// Null when it holds another type.
    template <class Value>
    const Value* find() const {
        return std::get_if<Value>(this);
    }
    /// Whether it stands for an optional argument that was not given.
    bool isOmitted() const { return find<HResult>() && *find<HResult>() == HResult::ParamNotFound; }
};

/// The value as one of that type. Numbers convert to each other, and whole ones to Bool; nothing else converts.
/// Throws TypeMismatch or Overflow.
Variant Coerce(const Variant& value, Type type);

}  // namespace folivo::automation
