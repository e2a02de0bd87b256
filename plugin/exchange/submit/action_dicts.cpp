/*
 * Translates between the dictionaries of form actions and the settings structs. Submit and reset
 * actions store their field choice alike, so SubmitActionRead relies on ResetActionRead and both
 * writers end in WriteFieldsAndFlags.
 */
#include "plugin/exchange/submit/action_dicts.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/exchange/fdf/field_walk.h"

namespace folivo::forms {
namespace {

// The bits of the Flags entry. A submission as HTML that includes empty fields and leaves out the
// listed ones is 1 + 2 + 4 = 7.
enum class ActionFlag : int32_t { Exclude = 1, IncludeEmpty = 2, Html = 4, Get = 8, Coordinates = 16 };
using ActionFlags = Flags<ActionFlag>;

ActionFlags FlagsOf(Action action) {
    return ActionFlags::FromWord(ObjDictGetInteger(ModelActionGetObj(action), key::Flags).value_or(0));
}

void WriteFieldsAndFlags(ObjHandle dict, const FieldChoice& fields, ActionFlags flags) {
    const bool hasList = ObjIsArray(fields.list);
    ObjDictPut(dict, key::Fields, hasList ? fields.list : ObjHandle{});
    // Exclude has a meaning only beside a list. Without one the bit stays clear, and
    // ResetActionRead answers exclude = true for the missing list, which again means all fields.
    flags.set(ActionFlag::Exclude, hasList && fields.exclude);
    // A missing entry reads as 0, so no zero is stored.
    if (flags.empty()) return ObjDictRemove(dict, key::Flags);
    ObjDictPutInteger(dict, key::Flags, flags.word());
}

}  // namespace

FieldChoice ResetActionRead(Action action) {
    const ObjHandle list = ObjDictFind(ModelActionGetObj(action), key::Fields);
    // Excluding nothing is the same as choosing all fields, hence true when there is no list,
    // whatever the bit says.
    return {.exclude = ObjIsNull(list) || FlagsOf(action).has(ActionFlag::Exclude),
            .list = FieldsArrayNormalize(list, Normalize::InPlace)};
}

SubmitSettings SubmitActionRead(Action action) {
    const ActionFlags flags = FlagsOf(action);
    return {.address = SubmitActionGetAddress(action),
            .fields = ResetActionRead(action),
            .includeEmpty = flags.has(ActionFlag::IncludeEmpty),
            .html = flags.has(ActionFlag::Html),
            .useGet = flags.has(ActionFlag::Get),
            .coordinates = flags.has(ActionFlag::Coordinates)};
}

void SubmitActionWrite(Action action, const SubmitSettings& settings) {
    const ObjHandle dict = ModelActionGetObj(action);
    // Stays null for an empty address, so that no earlier target remains in the action.
    ObjHandle target;
    if (!settings.address.empty()) {
        target = ObjNewDict(ObjGetDoc(dict), Storage::Direct);
        ObjDictPutName(target, key::FS, key::URL);
        ObjDictPutString(target, key::F, settings.address);
    }
    ObjDictPut(dict, key::F, target);
    // Built from nothing rather than from the stored word, so Get and Coordinates bits that the
    // action had are dropped.
    const auto flags =
        ActionFlags{}.with(ActionFlag::IncludeEmpty, settings.includeEmpty).with(ActionFlag::Html, settings.html);
    WriteFieldsAndFlags(dict, settings.fields, flags);
}

void ResetActionWrite(Action action, const FieldChoice& fields) {
    WriteFieldsAndFlags(ModelActionGetObj(action), fields, {});
}

std::string SubmitActionGetAddress(Action action) {
    return ModelFileSpecGetText(ModelFileSpecFromObj(ObjDictFind(ModelActionGetObj(action), key::F))).str();
}

ObjHandle ImportActionGetFile(Action action) { return ObjDictFind(ModelActionGetObj(action), key::F); }

void ImportActionSetFile(Action action, ObjHandle fileSpec) { ObjDictPut(ModelActionGetObj(action), key::F, fileSpec); }

}  // namespace folivo::forms
