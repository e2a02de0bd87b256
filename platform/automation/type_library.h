// The one description of a server's classes. Dispatch, registration and the bus's introspection all read it.
#pragma once

#include <functional>
#include <span>

#include "platform/automation/variant.h"

namespace folivo::automation {

using DispatchId = int32_t;
/// The member that a client means when it names none.
inline constexpr DispatchId kDefaultMemberId = 0;
/// The property through which a client iterates over a collection.
inline constexpr DispatchId kEnumeratorId = -4;

struct Parameter {
    std::string_view name;
    Type type = Type::Void;
    bool optional = false;
};

/// A method, or one direction of a property.
struct Function {
    std::vector<Parameter> parameters;
    Parameter result;
    /// Gets one argument for each parameter, of its type.
    std::function<Variant(Object&, std::span<const Variant>)> body;
};

enum class Access { Get, Put, Call };

/// Either `call`, or `get` and perhaps `put`.
struct Member {
    std::string_view name;
    std::optional<Function> get, put, call;
    DispatchId id = 0;

    /// Null when the member cannot be used in that way.
    const Function* Find(Access access) const;
    std::string help() const { return (call ? "method " : "property ") + std::string{name}; }
};

/// A dual interface.
class Interface {
public:
    /// Numbers the members from 0, but for a property that answers an Enumerator.
    Interface(std::string_view name, Guid id, std::vector<Member> members);

    std::string_view name() const { return name_; }
    Guid id() const { return id_; }
    std::string help() const { return std::string{name_} + " Interface"; }
    const std::vector<Member>& members() const { return members_; }

    /// Both answer null for an unknown member. Names compare without regard to case.
    const Member* Find(std::string_view name) const;
    const Member* Find(DispatchId id) const;

private:
    std::string_view name_;
    Guid id_;
    std::vector<Member> members_;
};

struct Class {
    std::string_view name;
    Guid id;
    Interface interface;

    std::string help() const { return std::string{name} + " Class"; }
};

struct TypeLibrary {
    std::string_view name;
    Guid id;
    std::string_view help;
    std::string_view version;
    uint32_t locale = 0;
    std::vector<const Class*> classes;
};

}  // namespace folivo::automation
