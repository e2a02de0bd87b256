// Script objects made of C++ functions. A class is two tables:
//
//     const Property kProperties[] = {
//         {"name", [](FieldNode node) { return FieldNodeGetName(node); }},
//         {"value", GetValue, [](FieldNode node, const Value& value) { ... }},
//     };
//     const Method kMethods[] = {
//         {"getItemAt", 1, [](FieldNode node, const Call& call) { call.RequireCount(1); ... call[0].integer() ... }},
//     };
//
// A function names what it needs by the types of its parameters (see Native), answers anything that makes a Value,
// and fails by throwing: Fail, Stop, or any raise.
#pragma once

#include <functional>
#include <span>
#include <unordered_set>

#include "plugin/script/engine/value.h"

namespace folivo::forms::js {

enum class Error {
    InvalidArguments,
    CannotSet,
    CannotGet,
    NeedsBrowser,
    NoSuchGlobal,
    NoMailPlugIn,
    /// What a raise becomes.
    OperationFailed,
};

/// Throws the error into the script. From a getter every error is CannotGet, and from a setter CannotSet.
/// `name` is the variable of a NoSuchGlobal, in UTF-8.
[[noreturn]] void Fail(Error error = Error::OperationFailed, std::string name = {});
inline void Require(bool condition, Error error = Error::OperationFailed) {
    if (!condition) Fail(error);
}
/// Makes the root's members of these names, and the methods and properties of the host's objects, read-only and
/// permanent, and lets the prototypes that documents share take no new members: what one document calls, another
/// cannot change. A document may still define such a name for itself, and its own definition hides the root's.
/// Prototypes made later are sealed as they are made.
void SealHostMembers(const std::unordered_set<std::u16string>& names);
/// Ends the script without a message.
[[noreturn]] void Stop();
/// Puts the error on the console, with the script's place, and lets the script go on.
void Report(Error error);
/// Runs script code whose exception is to go to the console, not to the calling script. Nothing after one.
std::optional<Value> Attempt(const std::function<Value()>& code);

struct Class;

/// One call of a method, getter or setter.
class Call {
public:
    Call(const Class& owner, Value self, std::vector<Value> arguments)
        : owner_(owner), self_(std::move(self)), arguments_(std::move(arguments)) {}

    const Value& self() const { return self_; }
    const std::vector<Value>& arguments() const { return arguments_; }
    size_t count() const { return arguments_.size(); }
    /// `undefined` for one that was not passed.
    Value operator[](size_t index) const { return index < count() ? arguments_[index] : Value{}; }

    /// Fail with InvalidArguments.
    void RequireCount(size_t least, size_t most) const {
        Require(count() >= least && count() <= most, Error::InvalidArguments);
    }
    void RequireCount(size_t exact) const { RequireCount(exact, exact); }

    /// An argument that need not be passed.
    int32_t integerOr(size_t index, int32_t absent) const {
        return index < count() ? arguments_[index].integer() : absent;
    }
    bool booleanOr(size_t index, bool absent) const { return index < count() ? arguments_[index].boolean() : absent; }

    /// What `this` holds. Fails when it is another kind of object, or stands for something that is gone.
    template <class Datum>
    Datum& datum() const {
        Datum* held = self_.datum<Datum>();
        Require(held && IsSelfAlive());
        return *held;
    }

private:
    bool IsSelfAlive() const;

    const Class& owner_;
    Value self_;
    std::vector<Value> arguments_;
};

/// A function, or a lambda without captures, as scripts call it. Each parameter is given by its type: a Call is the
/// call, a Value is the first argument (a setter's new value), and anything else is the datum of `this`.
class Native {
public:
    Native() = default;
    template <class Result, class... Parameters>
    Native(Result (*function)(Parameters...))
        : function_(reinterpret_cast<Proc>(function)), apply_(Apply<Result, Parameters...>) {}
    template <class Lambda>
    requires requires { &Lambda::operator(); }
    Native(Lambda lambda) : Native(+lambda) {}

    explicit operator bool() const { return function_ != nullptr; }
    Value operator()(const Call& call) const { return apply_(function_, call); }

private:
    template <class Parameter>
    static decltype(auto) Take(const Call& call) {
        if constexpr (std::same_as<Parameter, Call>) {
            return (call);
        } else if constexpr (std::same_as<Parameter, Value>) {
            return call[0];
        } else {
            return call.datum<Parameter>();
        }
    }

    template <class Result, class... Parameters>
    static Value Apply(Proc erased, [[maybe_unused]] const Call& call) {
        const auto function = reinterpret_cast<Result (*)(Parameters...)>(erased);
        if constexpr (std::is_void_v<Result>) {
            function(Take<std::remove_cvref_t<Parameters>>(call)...);
            return {};
        } else {
            return function(Take<std::remove_cvref_t<Parameters>>(call)...);
        }
    }

    Proc function_ = nullptr;
    Value (*apply_)(Proc, const Call&) = nullptr;
};

/// Enumerable. Without a setter, assignments are dropped.
struct Property {
    const char* name;
    Native get;
    Native set = {};
};

struct Method {
    const char* name;
    /// The function's `length`.
    uint32_t declaredCount;
    Native run;
};

/// Must outlive the engine, as must its tables.
struct Class {
    const char* name;
    std::span<const Property> properties;
    std::span<const Method> methods;
    /// Whether what an object of the class stands for still exists.
    bool (*isAlive)(const Value& object) = nullptr;
    /// A raise in a getter or setter is reported as OperationFailed before the access fails.
    bool reportsRaises = false;
    /// Scripts run in its objects: the prototype of its objects inherits from the root object, and assigning to a
    /// method fails.
    bool isScope = false;
};

/// A new object that holds `datum` until it is collected. The datum's destructor runs inside the collector: it must
/// not call the engine, so a datum holds no Value.
Value NewObject(const Class& type, std::any datum = {});
/// The one object of a class, with the members as its own.
Value NewSingleObject(const Class& type);
/// `target` behind a proxy whose traps are the methods of `traps`.
Value NewProxy(const Value& target, const Class& traps);

enum class Enumerable : bool { No, Yes };
/// Makes `value` a property of the root object.
void DefineOnRoot(const char* name, const Value& value, Enumerable enumerable);

}  // namespace folivo::forms::js
