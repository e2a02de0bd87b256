/*
 * Runs members by dispatch id and creates instances for clients, with failures returned as result
 * codes rather than thrown. Both entry points do their work inside OutcomeOf, so code below them
 * may simply throw a Failure.
 */
#include "platform/automation/object.h"

#include <new>

#include "platform/automation/registry.h"

namespace folivo::automation {
namespace {

template <class Value>
Outcome<Value> OutcomeOf(const auto& work) {
    // Other exceptions are not caught here, and would end the program at the noexcept callers.
    try {
        return {.value = work()};
    } catch (Failure& failure) {
        return {.code = failure.code, .info = std::move(failure.info)};
    } catch (const std::bad_alloc&) {
        return {HResult::OutOfMemory};
    }
}

std::vector<Variant> ArgumentsFor(const Function& function, std::span<const Variant> given) {
    Require(given.size() <= function.parameters.size(), HResult::BadParamCount);
    std::vector<Variant> arguments;
    for (const Parameter& parameter : function.parameters) {
        // The number of arguments built so far is also the index of the current parameter. With
        // one value given for two parameters, the second is filled with ParamNotFound if it is
        // optional, and otherwise the call fails.
        const bool isGiven = arguments.size() < given.size();
        Require(isGiven || parameter.optional, HResult::BadParamCount);
        arguments.push_back(isGiven ? Coerce(given[arguments.size()], parameter.type) : HResult::ParamNotFound);
    }
    return arguments;
}

}  // namespace

bool Object::HasInterface(Guid id) const {
    return id == type_.interface.id() || id == kDispatchInterface || id == kErrorInfoInterface;
}

HResult Object::InterfaceSupportsErrorInfo(Guid id) const {
    return id == type_.interface.id() ? HResult::Ok : HResult::False;
}

Outcome<Variant> Object::Invoke(DispatchId id, Access access, std::span<const Variant> given) noexcept {
    return OutcomeOf<Variant>([&] {
        const Member* member = type_.interface.Find(id);
        const Function* function = member ? member->Find(access) : nullptr;
        Require(function, HResult::MemberNotFound);
        const std::vector<Variant> arguments = ArgumentsFor(*function, given);
        Variant result;
        // The arguments are already converted, so an override of Run wraps only the member itself.
        // Run returns nothing, hence the captured result.
        Run([&] { result = function->body(*this, arguments); });
        return result;
    });
}

Failure FailureOf(const Class& type, HResult code, Bstr description) {
    return {code, ErrorInfo{std::move(description), type.interface.id(), RegisteredProgId(type.id)}};
}

Outcome<Ref> ClassObject::CreateInstance(const Object* outer, Guid interface) const noexcept {
    return OutcomeOf<Ref>([&] {
        Require(!outer, HResult::NoAggregation);
        Ref object = make_();
        // The interface can be checked only once the object exists; on failure the local reference
        // drops it.
        Require(object->HasInterface(interface), HResult::NoInterface);
        return object;
    });
}

}  // namespace folivo::automation
