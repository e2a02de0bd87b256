// Script values in plain C++. Whatever can run script code (a conversion, a property, a call) throws Interrupted when
// that code fails; the adapter around every native hands the failure back to the engine.
#pragma once

#include <any>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/text_str.h"

namespace folivo::forms::js {

/// Script code threw, with its exception still pending in the engine, or was stopped.
struct Interrupted {};

/// A value, which the collector leaves alone for as long as a copy exists. Byte strings are in the host encoding.
class Value {
public:
    /// `undefined`.
    Value() = default;
    Value(std::nullptr_t);
    Value(bool boolean);
    Value(double number);
    Value(std::integral auto number) : Value(static_cast<double>(number)) {}
    Value(const TextStr& text);
    Value(std::string_view text) : Value(TextStr{text, Encoding::Host}) {}
    Value(const std::string& text) : Value(std::string_view{text}) {}
    Value(const char* text) : Value(std::string_view{text}) {}
    /// An empty optional becomes `undefined`, a full one the value that it holds.
    template <class Content>
    Value(const std::optional<Content>& content) : Value(content ? Value{*content} : Value{}) {}

    /// A string of these code units, as they are.
    static Value Utf16(std::u16string_view units);
    static Value Array(const std::vector<Value>& elements);
    /// In local time; months count from 1.
    static Value Date(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);

    bool isUndefined() const;
    bool isNull() const;
    bool isNullOrUndefined() const { return isNull() || isUndefined(); }
    bool isBoolean() const;
    bool isNumber() const;
    bool isString() const;
    /// Null is none.
    bool isObject() const;
    bool isArray() const;
    bool isFunction() const;
    /// Whether both are one object.
    bool isSameObject(const Value& other) const;

    bool boolean() const;
    /// NaN for what is not a number.
    double number() const;
    /// Towards zero. Nothing for NaN and for a number that does not fit.
    std::optional<int32_t> tryInteger() const;
    /// The same, failing with InvalidArguments.
    int32_t integer() const;
    /// The string form in the host encoding.
    std::string text() const;
    TextStr textStr() const { return {text(), Encoding::Host}; }
    /// The string form with nothing lost.
    std::u16string utf16() const;

    /// Elements 0 to `length` - 1 of any object; none of anything else.
    std::vector<Value> elements() const;
    /// A property; `undefined` for what is not an object.
    Value get(const Value& name) const;
    /// The same for a name of ASCII letters, which is looked up as it is, without a string made of it first.
    Value property(const char* asciiName) const;
    /// An own property that holds a value, read without running any code: `undefined` for one that a getter gives.
    Value ownData(const Value& name) const;
    /// Answers whether the property is gone.
    bool Delete(const Value& name) const;
    /// Calls this function.
    Value Invoke(const Value& self, const std::vector<Value>& arguments = {}) const;
    /// Calls this constructor.
    Value Construct(const std::vector<Value>& arguments) const;

    /// What NewObject gave the object to hold, when that is a `Datum`; else null. Sees through a proxy.
    template <class Datum>
    Datum* datum() const {
        return std::any_cast<Datum>(AnyDatum());
    }

private:
    friend struct Bridge;
    struct Root;

    std::any* AnyDatum() const;

    /// Null for `undefined` and for a value that is no thing of the collector's.
    std::shared_ptr<const Root> root_;
    /// A number, a boolean or null, which the collector neither moves nor frees: it needs no root, only its bytes.
    alignas(8) std::byte plain_[8]{};
    bool isPlain_ = false;
};

}  // namespace folivo::forms::js
