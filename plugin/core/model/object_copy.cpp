#include "plugin/core/model/object_copy.h"

#include <unordered_map>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"

namespace folivo::forms {
namespace {

/// Containers are made empty and filled from a list, so that neither cycles nor depth can exhaust the stack.
class DeepCopy {
public:
    DeepCopy(ObjDoc target, const std::function<bool(ObjHandle)>& keep) : target_(target), keep_(keep) {}

    ObjHandle operator()(ObjHandle source) {
        const ObjHandle copy = Begin(source);
        while (!unfilled_.empty()) {
            const auto [from, to] = unfilled_.back();
            unfilled_.pop_back();
            for (const auto& [key, value] : ObjEntries(from)) ObjDictPut(to, key, Begin(value));
            for (const ObjHandle element : ObjElements(from)) ObjArrayAppend(to, Begin(element));
        }
        return copy;
    }

private:
    ObjHandle Begin(ObjHandle source) {
        if (!ObjIsIndirect(source)) return NewLike(source, Storage::Direct);
        if (const auto known = memo_.find(ObjIdentity(source)); known != memo_.end()) return known->second;
        if (ObjGetDoc(source) == target_ && keep_(source)) return source;
        return memo_[ObjIdentity(source)] = NewLike(source, Storage::Indirect);
    }

    ObjHandle NewLike(ObjHandle source, Storage storage) {
        switch (ObjGetType(source)) {
            case ObjType::Integer: return ObjNewInteger(target_, storage, ObjGetInteger(source));
            case ObjType::Real: return ObjNewReal(target_, storage, ObjGetReal(source));
            case ObjType::Boolean: return ObjNewBoolean(target_, storage, ObjGetBoolean(source));
            case ObjType::Name: return ObjNewName(target_, storage, ObjGetName(source));
            case ObjType::String: return ObjNewString(target_, storage, ObjGetString(source));
            case ObjType::Dict: return ToFill(source, ObjNewDict(target_, storage));
            case ObjType::Array: return ToFill(source, ObjNewArray(target_, storage));
            case ObjType::Stream: {
                const ObjHandle attributes = ToFill(ObjStreamGetDict(source), ObjNewDict(target_, Storage::Direct));
                return ObjNewStreamFromBytes(target_, ObjStreamRead(source, StreamMode::Stored), attributes, false);
            }
            default: return {};
        }
    }

    ObjHandle ToFill(ObjHandle source, ObjHandle copy) { return unfilled_.emplace_back(source, copy).second; }

    const ObjDoc target_;
    const std::function<bool(ObjHandle)>& keep_;
    std::unordered_map<uint64_t, ObjHandle> memo_;
    std::vector<std::pair<ObjHandle, ObjHandle>> unfilled_;
};

}  // namespace

ObjHandle ObjCopyWithFilter(ObjDoc target, ObjHandle object, const std::function<bool(ObjHandle)>& keep) {
    return TryOr({}, [&] { return DeepCopy{target, keep}(object); });
}

ObjHandle ObjCopyToDoc(ObjDoc target, ObjHandle object, Sharing sharing) {
    return ObjCopyWithFilter(target, object, [=](ObjHandle) { return sharing == Sharing::Share; });
}

bool ObjIsTreeMember(ObjHandle object) {
    return ObjIsDict(object) && (ObjDictHasKey(object, key::Parent) || ObjDictHasKey(object, key::Kids) ||
                                 ObjDictGetName(object, key::Subtype) == key::Widget);
}

void ObjCopyDictEntry(ObjHandle source, Atom key, ObjHandle target, Sharing sharing) {
    if (ObjDictHasKey(source, key))
        ObjDictPut(target, key, ObjCopyToDoc(ObjGetDoc(target), ObjDictGet(source, key), sharing));
}

void ObjDictMergeMissing(ObjHandle source, ObjHandle target, Sharing sharing) {
    if (!ObjIsIndirect(target)) return;
    const auto keep = [=](ObjHandle object) { return sharing == Sharing::Share || ObjIsTreeMember(object); };
    for (const auto& [key, value] : ObjEntries(source)) {
        if (!ObjDictHasKey(target, key)) ObjDictPut(target, key, ObjCopyWithFilter(ObjGetDoc(target), value, keep));
    }
}

}  // namespace folivo::forms
