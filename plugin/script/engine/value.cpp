/*
 * Carries values between plain C++ and the script engine. Bridge::Wrap turns an engine value into
 * a Value, and Raw gives the engine's view back for each operation. Methods that may run script
 * code first enter the object's realm through InRealmOf, then pass the engine's result to Check,
 * which turns failure into a C++ exception. Arguments that cross into that realm go through Here
 * or RawValues. The engine must be running for nearly all of this, as the calls work on its
 * context.
 */
#include "plugin/script/engine/value.h"

#include <js/Array.h>
#include <js/CallAndConstruct.h>
#include <js/Conversions.h>
#include <js/Date.h>
#include <js/Proxy.h>

#include <cmath>
#include <optional>

#include "platform/text/code_page.h"
#include "plugin/core/base/text.h"
#include "plugin/script/engine/bridge.h"

namespace folivo::forms::js {
namespace {

/// An object can claim any length without holding anything.
constexpr uint32_t kMaxElements = 1 << 20;

// Gives a handle and makes no copy, so the Value has to outlive its use.
JS::HandleValue Raw(const Value& value) { return Bridge::Unwrap(value); }

/// A value as the current realm may hold it. An object of another realm is refused.
class Here : public JS::RootedValue {
public:
    // The value is rooted before it is wrapped, since wrapping can allocate and so start a
    // collection. As a Rooted, this belongs on the stack only, as a local or a temporary.
    explicit Here(const Value& value) : JS::RootedValue(Context(), Raw(value)) {
        JS::RootedValue& here = *this;
        Check(JS_WrapValue(Context(), &here));
    }
};

class RawValues : public JS::RootedValueVector {
public:
    explicit RawValues(const std::vector<Value>& values) : JS::RootedValueVector(Context()) {
        for (const Value& value : values) Check(append(Here{value}));
    }
};

/// Works on an object in the object's own realm, which alone may hold what its code makes and throws. What it
/// throws there is reported there, and the realm that asked sees only that the work failed.
class InRealmOf {
public:
    // Stays out of the way for a primitive or an object of the current compartment: nothing is
    // entered, and an exception stays pending for the caller.
    explicit InRealmOf(const Value& value) {
        const JS::HandleValue raw = Raw(value);
        JSContext* context = Context();
        if (raw.isObject() && JS::GetCompartment(&raw.toObject()) != ::js::GetContextCompartment(context)) {
            entered_.emplace(context, &raw.toObject());
        }
    }
    InRealmOf(const InRealmOf&) = delete;
    InRealmOf& operator=(const InRealmOf&) = delete;
    // The body runs before entered_ is destroyed, so the report is still made in the object's
    // realm. Leaving first would carry the pending exception into the realm that asked.
    ~InRealmOf() {
        if (entered_ && JS_IsExceptionPending(Context())) ReportPendingException();
    }

private:
    std::optional<JSAutoRealm> entered_;
};

class RawKey : public JS::RootedId {
public:
    explicit RawKey(const Value& name) : JS::RootedId(Context()) {
        JS::RootedId& key = *this;
        Check(JS_ValueToId(Context(), Raw(name), &key));
    }
};

}  // namespace

// Strings, objects and other things of the collector get a persistent root, which copies of the
// Value share and the last one releases. Everything else is kept as plain bytes, with no
// allocation.
Value Bridge::Wrap(const JS::Value& value) {
    static_assert(sizeof(JS::Value) == sizeof Value::plain_ && std::is_trivially_copyable_v<JS::Value>);
    if (!value.isGCThing()) {
        // As for any other value, the engine is to be running.
        Context();
        Value plain;
        new (plain.plain_) JS::Value{value};
        plain.isPlain_ = true;
        return plain;
    }
    auto root = std::make_shared<Value::Root>();
    root->value.init(Context(), value);
    Value wrapped;
    wrapped.root_ = std::move(root);
    return wrapped;
}

Value::Value(std::nullptr_t) : Value(Bridge::Wrap(JS::NullValue())) {}
Value::Value(bool boolean) : Value(Bridge::Wrap(JS::BooleanValue(boolean))) {}
// The engine packs other types into the bit patterns of NaN, so a NaN with odd bits could be read
// as a pointer. Making it canonical prevents that.
Value::Value(double number) : Value(Bridge::Wrap(JS::NumberValue(JS::CanonicalizeNaN(number)))) {}

Value::Value(const TextStr& text) : Value(Utf16(TextStrToUtf16(text))) {}

Value Value::Utf16(std::u16string_view units) {
    return Bridge::Wrap(JS::StringValue(Check(JS_NewUCStringCopyN(Context(), units.data(), units.size()))));
}

Value Value::Array(const std::vector<Value>& elements) {
    return WrapObject(JS::NewArrayObject(Context(), RawValues{elements}));
}

Value Value::Date(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
    // The engine counts months from 0, so March comes in as 3 and is passed on as 2.
    return WrapObject(JS::NewDateObject(Context(), year, month - 1, day, hour, minute, second));
}

bool Value::isUndefined() const { return Raw(*this).isUndefined(); }
bool Value::isNull() const { return Raw(*this).isNull(); }
bool Value::isBoolean() const { return Raw(*this).isBoolean(); }
bool Value::isNumber() const { return Raw(*this).isNumber(); }
bool Value::isString() const { return Raw(*this).isString(); }
bool Value::isObject() const { return Raw(*this).isObject(); }
bool Value::isFunction() const { return isObject() && JS::IsCallable(&Raw(*this).toObject()); }
// The object test comes first, so two equal numbers are not the same object.
bool Value::isSameObject(const Value& other) const { return isObject() && Raw(*this).get() == Raw(other).get(); }

bool Value::isArray() const {
    const InRealmOf in{*this};
    bool array = false;
    // Can fail although it only asks: a revoked proxy throws here.
    Check(JS::IsArrayObject(Context(), Raw(*this), &array));
    return array;
}

// Needs neither a realm nor Check, because conversion to a boolean runs no script code and cannot
// fail.
bool Value::boolean() const { return JS::ToBoolean(Raw(*this)); }

double Value::number() const {
    const InRealmOf in{*this};
    double result = 0;
    // An object may run its own valueOf or toString here, and a symbol throws.
    Check(JS::ToNumber(Context(), Raw(*this), &result));
    return result;
}

std::optional<int32_t> Value::tryInteger() const {
    const double whole = std::trunc(number());
    // NaN fails both comparisons and gives nothing. Since the fraction is cut off beforehand,
    // 2147483647.9 still fits, while 2147483648 does not.
    if (whole >= INT32_MIN && whole <= INT32_MAX) return static_cast<int32_t>(whole);
    return std::nullopt;
}

int32_t Value::integer() const {
    const auto whole = tryInteger();
    Require(whole.has_value(), Error::InvalidArguments);
    return *whole;
}

std::u16string Value::utf16() const {
    const InRealmOf in{*this};
    // Rooted because copying the characters may first have to join a string that the engine holds
    // in pieces.
    const JS::RootedString string{Context(), Check(JS::ToString(Context(), Raw(*this)))};
    std::u16string units(JS_GetStringLength(string), u'\0');
    Check(JS_CopyStringChars(Context(), {units.data(), units.size()}, string));
    return units;
}

std::string Value::text() const { return HostFromUtf8(platform::ToUtf8(utf16())); }

std::vector<Value> Value::elements() const {
    if (!isObject()) return {};
    const InRealmOf in{*this};
    const JS::RootedObject object{Context(), &Raw(*this).toObject()};
    uint32_t length = 0;
    // Works on any object by reading its `length`, so a getter may run here.
    Check(JS::GetArrayLength(Context(), object, &length));
    // Checked before the loop: `{length: 4294967295}` would otherwise cost over four billion
    // lookups. The limit of 1048576 itself is still accepted.
    Require(length <= kMaxElements, Error::InvalidArguments);

    std::vector<Value> all;
    // The realm is already entered, so get() enters nothing, and what a getter throws is left for
    // the outer InRealmOf to report. Holes come out as `undefined`.
    for (uint32_t index = 0; index < length; ++index) all.push_back(get(index));
    return all;
}

Value Value::get(const Value& name) const {
    if (!isObject()) return {};
    const InRealmOf in{*this};
    const JS::RootedObject object{Context(), &Raw(*this).toObject()};
    JS::RootedValue result{Context()};
    Check(JS_GetPropertyById(Context(), object, RawKey{name}, &result));
    return Bridge::Wrap(result);
}

Value Value::property(const char* asciiName) const {
    if (!isObject()) return {};
    const InRealmOf in{*this};
    const JS::RootedObject object{Context(), &Raw(*this).toObject()};
    JS::RootedValue result{Context()};
    Check(JS_GetProperty(Context(), object, asciiName, &result));
    return Bridge::Wrap(result);
}

Value Value::ownData(const Value& name) const {
    // A proxy is turned away because asking it for a descriptor could run its trap, and this
    // method promises to run no code.
    if (!isObject() || ::js::IsProxy(&Raw(*this).toObject())) return {};
    const InRealmOf in{*this};
    const JS::RootedObject object{Context(), &Raw(*this).toObject()};
    JS::Rooted<mozilla::Maybe<JS::PropertyDescriptor>> found{Context()};
    Check(JS_GetOwnPropertyDescriptorById(Context(), object, RawKey{name}, &found));
    // An accessor has a descriptor but no value, so it gives `undefined`, just as a missing
    // property does.
    return found.isSome() && found->hasValue() ? Bridge::Wrap(found->value()) : Value{};
}

bool Value::Delete(const Value& name) const {
    // What is not an object has no such property, so it counts as gone.
    if (!isObject()) return true;
    const InRealmOf in{*this};
    const JS::RootedObject object{Context(), &Raw(*this).toObject()};
    JS::ObjectOpResult result;
    Check(JS_DeletePropertyById(Context(), object, RawKey{name}, result));
    // A property that refuses deletion, such as a non-configurable one, gives false here and
    // throws nothing.
    return result.ok();
}

Value Value::Invoke(const Value& self, const std::vector<Value>& arguments) const {
    const InRealmOf in{*this};
    JS::RootedValue result{Context()};
    // The function's realm is the current one by now, so `self` and the arguments are checked
    // against that realm, not the caller's. An object from the caller's realm is therefore refused
    // when the two differ.
    Check(JS::Call(Context(), Here{self}, Raw(*this), RawValues{arguments}, &result));
    return Bridge::Wrap(result);
}

Value Value::Construct(const std::vector<Value>& arguments) const {
    const InRealmOf in{*this};
    JS::RootedObject result{Context()};
    Check(JS::Construct(Context(), Raw(*this), RawValues{arguments}, &result));
    return WrapObject(result);
}

std::any* Value::AnyDatum() const {
    if (!isObject()) return nullptr;
    JSObject* object = &Raw(*this).toObject();
    // Looks through one layer only. The target of a revoked proxy is null, hence the test before
    // DatumOf.
    if (::js::IsScriptedProxy(object)) object = ::js::GetProxyTargetObject(object);
    return object ? DatumOf(object) : nullptr;
}

}  // namespace folivo::forms::js
