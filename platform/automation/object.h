// Objects that clients call by dispatch id, and the class object that makes them.
#pragma once

#include "platform/automation/type_library.h"

namespace folivo::automation {

/// The interfaces that every object has besides its own.
inline constexpr Guid kDispatchInterface = "{6B0F3C52-91D4-4E7A-A3C8-5D27E90B1F01}";
inline constexpr Guid kErrorInfoInterface = "{6B0F3C52-91D4-4E7A-A3C8-5D27E90B1F02}";

class Object {
public:
    explicit Object(const Class& type) : type_(type) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const Class& type() const { return type_; }
    bool HasInterface(Guid id) const;
    /// Ok for the object's own interface, and False for any other.
    HResult InterfaceSupportsErrorInfo(Guid id) const;

    /// Checks and converts the arguments, and runs the member. Optional ones may be left off the end.
    Outcome<Variant> Invoke(DispatchId id, Access access, std::span<const Variant> arguments = {}) noexcept;

protected:
    /// Every member runs through this. It lets nothing out but a Failure.
    virtual void Run(const std::function<void()>& member) { member(); }

private:
    const Class& type_;
};

/// A failure that comes with error information, in the name of a class and its interface.
Failure FailureOf(const Class& type, HResult code, Bstr description);

/// Makes the objects of one class.
class ClassObject {
public:
    explicit ClassObject(std::function<Ref()> make) : make_(std::move(make)) {}

    /// No object can be part of an aggregate, so `outer` must be null.
    Outcome<Ref> CreateInstance(const Object* outer, Guid interface) const noexcept;

private:
    std::function<Ref()> make_;
};

}  // namespace folivo::automation
