// A client of the automation server inside the viewer's process. It calls by name, as a script language would.
#pragma once

#include "platform/automation/object.h"
#include "platform/text/code_page.h"
#include "plugin/exchange/automation/server.h"

namespace folivo::test {

class Client {
public:
    using Variant = automation::Variant;
    using Arguments = std::vector<Variant>;

    static Client App() {
        return Client{forms::ZelvoAppClassObject().CreateInstance(nullptr, automation::kDispatchInterface).value};
    }
    explicit Client(automation::Ref object) : object_(std::move(object)) {}

    const automation::Ref& object() const { return object_; }

    // These answer the result as text, "" for none, or a failure's code such as "0x80004005".
    std::string Get(std::string_view name, const Arguments& arguments = {}) const {
        return Text(Invoke(name, automation::Access::Get, arguments));
    }
    std::string Put(std::string_view name, const Variant& value) const {
        return Text(Invoke(name, automation::Access::Put, {value}));
    }
    std::string Call(std::string_view name, const Arguments& arguments) const {
        return Text(Invoke(name, automation::Access::Call, arguments));
    }

    /// The object that a property answers.
    Client Child(std::string_view name, const Arguments& arguments = {}) const {
        return Client{std::get<automation::Ref>(Invoke(name, automation::Access::Get, arguments).value)};
    }
    Client operator[](const automation::Bstr& name) const { return Child("Item", {name}); }

    automation::Outcome<Variant> Invoke(std::string_view name, automation::Access access,
                                        const Arguments& arguments = {}) const {
        const automation::Member* member = object_->type().interface.Find(name);
        if (!member) return {automation::HResult::UnknownName};
        return object_->Invoke(member->id, access, arguments);
    }

    static std::string Text(const automation::Outcome<Variant>& outcome) {
        if (outcome.code != automation::HResult::Ok) return "0x" + automation::ResultDigits(outcome.code);
        if (const auto* string = outcome.value.find<automation::Bstr>()) return platform::ToUtf8(*string);
        if (const auto* number = outcome.value.find<int32_t>()) return std::to_string(*number);
        if (const auto* flag = outcome.value.find<bool>()) return *flag ? "true" : "false";
        return {};
    }

private:
    automation::Ref object_;
};

inline automation::Variant Strings(const std::vector<automation::Bstr>& strings) {
    return automation::Array{automation::Type::String, {strings.begin(), strings.end()}};
}

}  // namespace folivo::test
