/*
 * Copies an object graph into another store with a list of work instead of recursion, so deep
 * nesting does not use up the stack. Begin finds or makes the copy of one object, and NewLike
 * leaves a new container empty and queues it in unfilled_. Copy fills the queued containers, which
 * begins the copies of their values in turn. copies_ lasts as long as the Copier, so later calls
 * meet the copies of earlier ones.
 */
#include "host/objects/copier.h"

#include "host/objects/objects.h"
#include "host/objects/pdf_file.h"
#include "host/objects/store.h"

namespace folivo::host {

ObjHandle Copier::Copy(ObjHandle source) {
    const ObjHandle copy = Begin(source);
    while (!unfilled_.empty()) {
        // The pair is copied out, as Begin may add to unfilled_ while it is being used.
        const auto [from, to] = unfilled_.back();
        unfilled_.pop_back();
        for (const auto& [key, value] : EntriesOf(from)) ObjDictPut(to, key, Begin(value));
        for (const ObjHandle element : ElementsOf(from)) ObjArrayInsert(to, INT32_MAX, Begin(element));
    }
    return copy;
}

ObjHandle Copier::Begin(ObjHandle source) {
    if (!ObjIsIndirect(source)) return NewLike(source);
    // The copy is recorded before its contents are filled, so a cycle leads back to it. An object
    // left out keeps a null handle here, and the filter is not asked about it again.
    const auto [known, isNew] = copies_.try_emplace(ObjIdentity(source));
    if (isNew && !leaveOut_(source)) known->second = NewLike(source);
    return known->second;
}

ObjHandle Copier::NewLike(ObjHandle source) {
    if (IsA(source, ObjType::Null)) return {};
    Store& from = Store::Owner(source);
    Store& to = Store::From(target_);
    const Storage storage = ObjIsIndirect(source) ? Storage::Indirect : Storage::Direct;
    return std::visit(
        [&]<class Type>(const Type& value) {
            if constexpr (std::is_same_v<Type, StreamValue>) {
                const ObjHandle dict = ObjNewDict(target_, Storage::Direct);
                unfilled_.emplace_back(ObjStreamGetDict(source), dict);
                return NewStream(target_, from.StreamBytes(source.id, StreamMode::Stored), dict);
            } else if constexpr (std::is_same_v<Type, Dict> || std::is_same_v<Type, Array>) {
                return unfilled_.emplace_back(source, to.HandleOf(to.Add(Type{}, storage))).second;
            } else {
                return to.HandleOf(to.Add(value, storage));
            }
        },
        from[source.id]);
}

}  // namespace folivo::host
