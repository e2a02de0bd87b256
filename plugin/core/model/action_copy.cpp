// Copying actions into another document.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/object_copy.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

Storage StorageOf(ObjHandle object) { return ObjIsIndirect(object) ? Storage::Indirect : Storage::Direct; }

/// The same view of the target's page of the same number.
ObjHandle CopyDestination(ObjHandle destination, ModelDoc target) {
    const ObjDoc objects = ModelDocGetObjDoc(target);
    const ObjHandle copy = ObjNewArray(objects, Storage::Direct);
    for (const ObjHandle element : ObjElements(destination)) {
        if (ObjArrayLength(copy) > 0) {
            ObjArrayAppend(copy, ObjCopyToDoc(objects, element, Sharing::Share));
            continue;
        }
        const int32_t number = ObjIsDict(element) ? ModelPageNumFromObj(element) : ObjGetInteger(element);
        const bool exists = number >= 0 && number < ModelDocGetPageCount(target);
        ObjArrayAppend(copy, exists ? ModelPageGetObj(AcquiredPage{target, number})
                                    : ObjNewInteger(objects, Storage::Direct, number));
    }
    return copy;
}

}  // namespace

Action ActionCopyToDoc(ViewDoc source, Action action, ViewDoc target) {
    const bool isGoTo = ModelActionGetSubtype(action) == key::GoTo;
    const Action byHandler = isGoTo ? Action{} : TryOr({}, [&] { return ViewCopyAction(source, action, target); });
    if (ModelActionIsValid(byHandler)) return byHandler;

    const ModelDoc doc = ViewDocGetModelDoc(target);
    const ObjDoc objects = ModelDocGetObjDoc(doc);
    const auto copyOf = [&](ObjHandle value, bool mayBeDestination) {
        return mayBeDestination && ObjIsArray(value) ? CopyDestination(value, doc)
                                                     : ObjCopyToDoc(objects, value, Sharing::Share);
    };
    const ObjHandle original = ModelActionGetObj(action);
    if (!ObjIsDict(original)) return ModelActionFromObj(copyOf(original, true));

    const ObjHandle copy = ObjNewDict(objects, Storage::Indirect);
    for (const auto& [key, value] : ObjEntries(original)) ObjDictPut(copy, key, copyOf(value, isGoTo && key == key::D));
    return ModelActionFromObj(copy);
}

ActionList ActionListCopyToDoc(const ActionList& list, ViewDoc source, ViewDoc target) {
    ActionList copies{.trigger = list.trigger, .name = list.name};
    BestEffort([&] {
        for (const Action item : list.items) {
            const Action copy = ActionCopyToDoc(source, item, target);
            if (ModelActionIsValid(copy)) ActionListInsert(copies, copies.items.size(), copy);
        }
    });
    return copies;
}

void ActionCopyAA(ViewDoc source, ObjHandle sourceDict, ViewDoc target, ObjHandle targetDict) {
    BestEffort([&] {
        const ObjHandle actions = ObjDictGet(sourceDict, key::AA);
        if (!ObjIsDict(actions)) return;
        const ObjHandle copies = ObjNewDict(ObjGetDoc(targetDict), StorageOf(actions));
        for (const auto& [trigger, action] : ObjEntries(actions)) {
            ObjDictPut(copies, trigger, ModelActionGetObj(ActionCopyToDoc(source, ModelActionFromObj(action), target)));
        }
        if (ObjDictCount(copies) > 0) ObjDictPut(targetDict, key::AA, copies);
    });
}

void ActionCopyKey(ObjHandle targetDict, ObjHandle sourceDict, Atom key) {
    ObjCopyDictEntry(sourceDict, key, targetDict, Sharing::Share);
}

void ActionCopyFields(ObjHandle targetDict, ObjHandle sourceDict) {
    const ObjHandle fields = ObjDictGet(sourceDict, key::Fields);
    if (!ObjIsArray(fields)) return;
    const ObjDoc objects = ObjGetDoc(targetDict);
    const ObjHandle names = ObjNewArray(objects, StorageOf(fields));
    for (const ObjHandle field : ObjElements(fields)) {
        ObjArrayAppend(names, ObjIsDict(field)
                                  ? ObjNewString(objects, Storage::Direct, FieldNodeGetName(FieldNodeFromDict(field)))
                                  : ObjCopyToDoc(objects, field, Sharing::Share));
    }
    ObjDictPut(targetDict, key::Fields, names);
}

}  // namespace folivo::forms
