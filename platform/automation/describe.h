// Describes members by the C++ functions that carry them out, whose signatures give the types:
//
//     using Is = Describe<Counter>;
//     Is::Property("Count", &Counter::Count, &Counter::SetCount), Is::Method("Add", &Counter::Add, {"amount"})
//
// A function is a member function of the class, or a free one whose first argument is the object's subject().
#pragma once

#include <utility>

#include "platform/automation/object.h"

namespace folivo::automation {

/// A parameter of any type that the caller may leave out.
using Optional = std::optional<Variant>;

namespace detail {

/// How a C++ type is declared, and what a Variant holds for it.
template <Type kDeclared, class HeldAs>
struct Mapping {
    static constexpr Type kType = kDeclared;
    using Held = HeldAs;
};

// clang-format off
template <class Value> struct Mapped;
template <class Value> struct Mapped<const Value&> : Mapped<Value> {};
template <> struct Mapped<void> : Mapping<Type::Void, void> {};
template <> struct Mapped<bool> : Mapping<Type::Bool, bool> {};
template <> struct Mapped<int16_t> : Mapping<Type::Int16, int32_t> {};
template <> struct Mapped<int32_t> : Mapping<Type::Int32, int32_t> {};
template <> struct Mapped<float> : Mapping<Type::Float, double> {};
template <> struct Mapped<Bstr> : Mapping<Type::String, Bstr> {};
template <> struct Mapped<Variant> : Mapping<Type::Any, Variant> {};
template <> struct Mapped<Optional> : Mapping<Type::Any, Optional> {};
template <> struct Mapped<Ref> : Mapping<Type::Object, Ref> {};
template <> struct Mapped<Enumerator> : Mapping<Type::Enumerator, Enumerator> {};
// clang-format on

template <class Value>
std::remove_cvref_t<Value> Unpack(const Variant& argument) {
    using Held = typename Mapped<Value>::Held;
    if constexpr (std::is_same_v<Held, Optional>) {
        return argument.isOmitted() ? Optional{} : Optional{argument};
    } else if constexpr (std::is_same_v<Held, Variant>) {
        return argument;
    } else {
        return static_cast<std::remove_cvref_t<Value>>(*argument.find<Held>());
    }
}

}  // namespace detail

template <class Self>
class Describe {
    using Names = std::vector<std::string_view>;
    static constexpr std::string_view kResultName = "pVal";

public:
    /// `names` are those of the parameters, and then that of the result unless it is "pVal".
    static Member Method(std::string_view name, auto call, const Names& names) {
        return {.name = name, .call = Bind(call, names)};
    }
    static Member Getter(std::string_view name, auto get, const Names& names = {}) {
        return {.name = name, .get = Bind(get, names)};
    }
    static Member Property(std::string_view name, auto get, auto put) {
        return {.name = name, .get = Bind(get, {}), .put = Bind(put, {""})};
    }

private:
    template <class Result, class... Args>
    static Function Bind(Result (Self::*function)(Args...), const Names& names) {
        return Make<Result, Args...>(std::mem_fn(function), names);
    }
    template <class Result, class... Args>
    static Function Bind(Result (Self::*function)(Args...) const, const Names& names) {
        return Make<Result, Args...>(std::mem_fn(function), names);
    }
    template <class Result, class Subject, class... Args>
    static Function Bind(Result (*function)(Subject, Args...), const Names& names) {
        return Make<Result, Args...>([=](Self& self, Args... args) { return function(self.subject(), args...); },
                                     names);
    }

    template <class Result, class... Args>
    static Function Make(auto callable, const Names& names) {
        using detail::Mapped;
        return [&]<size_t... kIndex>(std::index_sequence<kIndex...>)->Function {
            return {.parameters = {{names.at(kIndex), Mapped<Args>::kType, std::is_same_v<Args, const Optional&>}...},
                    .result = {names.size() > sizeof...(Args) ? names.back() : kResultName, Mapped<Result>::kType},
                    .body = [callable](Object& object, [[maybe_unused]] std::span<const Variant> arguments) -> Variant {
                        Self& self = static_cast<Self&>(object);
                        if constexpr (std::is_void_v<Result>) {
                            callable(self, detail::Unpack<Args>(arguments[kIndex])...);
                            return {};
                        } else {
                            return typename Mapped<Result>::Held{
                                callable(self, detail::Unpack<Args>(arguments[kIndex])...)};
                        }
                    }};
        }
        (std::index_sequence_for<Args...>{});
    }
};

}  // namespace folivo::automation
