/*
 * Rewrites the field names held inside actions once a field has another full name. For each
 * annotation it starts from the A entry and from four mouse triggers in AA, follows the chains
 * through ActionWalkChain, and edits the matching action dictionaries in place. The filter for
 * annotations with actions tests the same two entries, so it can shorten the list beforehand
 * without losing a change.
 */
#include "plugin/core/model/action_rename.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/actions.h"

namespace folivo::forms {
namespace {

void RenameInAction(ObjHandle action, std::string_view oldName, std::string_view newName) {
    const Atom type = ObjDictGetName(action, key::S);
    const bool listsFields = type == key::SubmitForm || type == key::ResetForm;
    if (!listsFields && type != key::SetState && type != key::Hide) return;

    // Names match byte for byte, so `oldName` must have the encoding of the stored string.
    // Elements that are not strings never match and stay as they are.
    const auto isOldName = [&](ObjHandle name) { return ObjIsString(name) && ObjGetString(name) == oldName; };
    const ObjHandle targets = ObjDictGet(action, listsFields ? key::Fields : key::T);
    // Hide and SetState may name a single field by a plain string instead of an array.
    if (!listsFields && isOldName(targets)) return ObjDictPutString(action, key::T, newName);

    const std::vector<ObjHandle> names = ObjElements(targets);
    const auto mention = std::ranges::find_if(names, isOldName);
    if (mention == names.end()) return;
    ObjArrayPut(targets, static_cast<int32_t>(mention - names.begin()),
                ObjNewString(ObjGetDoc(targets), Storage::Direct, newName));
}

void ActionRenameFieldRefs(ObjHandle first, std::string_view oldName, std::string_view newName) {
    ActionWalkChain(ModelActionFromObj(first), [&](Action action) {
        RenameInAction(ModelActionGetObj(action), oldName, newName);
        // True keeps the walk going, since later actions may name the field too.
        return true;
    });
}

}  // namespace

void ActionsRenameFields(std::span<const ObjHandle> annots, std::string_view oldName, std::string_view newName) {
    for (const ObjHandle annot : annots) {
        ActionRenameFieldRefs(ObjDictFind(annot, key::A), oldName, newName);
        for (const Atom trigger : {key::E, key::X, key::D, key::U}) {
            ActionRenameFieldRefs(ObjDictFind(ObjDictFind(annot, key::AA), trigger), oldName, newName);
        }
    }
}

std::vector<ObjHandle> AnnotsWithActions(std::span<const ObjHandle> annots) {
    std::vector<ObjHandle> acting;
    std::ranges::copy_if(annots, std::back_inserter(acting), [](ObjHandle annot) {
        return !ObjIsNull(ObjDictFind(annot, key::A)) || !ObjIsNull(ObjDictFind(annot, key::AA));
    });
    return acting;
}

}  // namespace folivo::forms
