/*
 * Numbers an interface's members when it is built, and finds them by name, number or kind of
 * access. The pointers answered lead into the object searched, so they last no longer than it
 * does.
 */
#include "platform/automation/type_library.h"

#include <algorithm>

namespace folivo::automation {
namespace {

// Folds ASCII letters only, whatever the locale.
char Lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const Function* Member::Find(Access access) const {
    const auto& function = access == Access::Get ? get : access == Access::Put ? put : call;
    return function ? &*function : nullptr;
}

Interface::Interface(std::string_view name, Guid id, std::vector<Member> members)
    : name_(name), id_(id), members_(std::move(members)) {
    DispatchId next = kDefaultMemberId;
    for (Member& member : members_) {
        // The counter moves only for ordinary members: a method, an enumerator property and
        // another method get 0, -4 and 1. Inserting an ordinary member shifts the ids of those
        // after it.
        member.id = member.get && member.get->result.type == Type::Enumerator ? kEnumeratorId : next++;
    }
}

const Member* Interface::Find(std::string_view name) const {
    const auto found = std::ranges::find_if(
        members_, [&](const Member& member) { return std::ranges::equal(member.name, name, {}, Lowered, Lowered); });
    return found != members_.end() ? &*found : nullptr;
}

const Member* Interface::Find(DispatchId id) const {
    const auto found = std::ranges::find(members_, id, &Member::id);
    return found != members_.end() ? &*found : nullptr;
}

}  // namespace folivo::automation
