/*
 * Builds a second widget out of what can be read from the first, not by cloning its dictionary.
 * ReadOriginal gathers type, properties and scripts, and refuses before anything is created in the
 * target. NewWidgetLike then makes a bare annotation, which either joins an existing field
 * unchanged or receives the properties and scripts that were read. Actions come last, in both
 * cases.
 */
#include "plugin/fields/handler/widget_copy.h"

#include "plugin/core/base/geometry.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/trigger_tables.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_scripts.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

// Takes over nothing but the type entries. Whatever else the copy needs must be set by the caller,
// so an entry added to widgets elsewhere does not travel by itself.
ModelAnnot NewWidgetLike(ObjHandle source, ObjDoc target, int32_t rotation, const FixedRect& rect) {
    const ObjHandle dict = ObjNewDict(target, ObjIsIndirect(source) ? Storage::Indirect : Storage::Direct);
    ObjCopyDictEntry(source, key::Type, dict, Sharing::Copy);
    ObjCopyDictEntry(source, key::Subtype, dict, Sharing::Copy);
    ObjDictSetRect(dict, key::Rect, rect);
    const ModelAnnot widget = ModelAnnotFromObj(dict);
    WidgetSetRotation(widget, rotation);
    return widget;
}

// Each list goes through ActionListCopyToDoc, because its actions belong to the source document
// and cannot be stored in another one as they are.
void CopyActions(ViewDoc source, ObjHandle from, ViewDoc target, ObjHandle to) {
    for (const TriggerName& trigger : kFieldTriggers) {
        const ActionList actions = ActionListFromTrigger(from, trigger.key, "", AllowA::Yes);
        ActionListStore(to, ActionListCopyToDoc(actions, source, target), AllowA::Yes);
    }
}

struct Original {
    const FieldTypeProcs* type;
    WidgetRecord record;
    ScriptsRecord scripts;
    /// The form does not list it.
    bool unlisted;
};

/// What the copy is made of; none when the target cannot have a field of that name and kind.
std::optional<Original> ReadOriginal(ViewDoc source, ModelAnnot widget, ModelDoc targetDoc) {
    // Stays empty unless the callback runs to its end, so an early return inside it is how a
    // refusal reaches the caller.
    std::optional<Original> original;
    FieldReadWidget(ModelAnnotGetObj(widget), [&](bool unlisted) {
        const Atom kind = FieldGetKind(widget);
        const FieldTypeProcs* type = FieldTypeFind(kind);
        if (!type ||
            FieldNameCheckConflict(targetDoc, widget, kind, FieldGetFullName(widget)) != PropsVerdict::Accepted) {
            return;
        }
        original = Original{type, FieldTypeGetProps(type, widget), FieldGetScripts(ViewDocGetModelDoc(source), widget),
                            unlisted};
    });
    return original;
}

/// A widget that the form does not list gives a field of the same name neither its value nor its properties: its copy
/// joins that field as the field is. False when there is no such field.
bool JoinsAsItIs(ModelAnnot copy, ModelAnnot widget, ModelDoc doc, std::string_view hostName, int32_t rotation) {
    // The lookup by name below relies on the index, so it is built first.
    FieldIndexBuild(doc);
    const HostText fullName = ModelTextHostToPdf(hostName);
    if (!FieldFindByName(doc, fullName)) return false;
    const FieldNode node = FieldJoinByName(copy, fullName, widget);
    if (!node) return false;
    // The joined field may have given the copy another rotation. The appearance is refreshed only
    // when the rotation had to be put back.
    if (WidgetGetRotation(copy) != rotation) {
        WidgetSetRotation(copy, rotation);
        FieldRefreshAppearance(node);
    }
    return true;
}

}  // namespace

ModelAnnot WidgetCopyToPage(ViewDoc source, ModelAnnot widget, ViewDoc target, int32_t rotation,
                            const FixedRect& rect) {
    const ModelDoc targetDoc = ViewDocGetModelDoc(target);
    std::optional<Original> original = ReadOriginal(source, widget, targetDoc);
    if (!original) return {};
    // Bound by reference: the icons replaced below must be the ones that FieldTypeSetProps later
    // reads from the record.
    auto& [type, record, scripts, unlisted] = *original;

    const ObjDoc objects = ModelDocGetObjDoc(targetDoc);
    // Icons are objects of the source document. They are brought into the target before the
    // properties that refer to them are stored.
    if (auto* button = std::get_if<ButtonProps>(&record.typePart)) {
        for (ObjHandle& icon : button->icons) icon = ObjCopyToDoc(objects, icon, Sharing::Share);
    }

    const ModelAnnot copy = NewWidgetLike(ModelAnnotGetObj(widget), objects, rotation, rect);
    // A listed widget skips the join altogether. An unlisted one falls back to the full properties
    // when no field of that name exists or joining it fails.
    if (!unlisted || !JoinsAsItIs(copy, widget, targetDoc, record.fullName.value_or(""), rotation)) {
        FieldTypeSetProps(type, copy, record);
        FieldSetScripts(copy, scripts);
    }
    CopyActions(source, ModelAnnotGetObj(widget), target, ModelAnnotGetObj(copy));
    return copy;
}

ModelAnnot WidgetCopyToView(ViewDoc source, ModelAnnot widget, ViewDoc target) {
    return WidgetCopyToPage(source, widget, target, WidgetGetRotation(widget), ModelAnnotGetRect(widget));
}

}  // namespace folivo::forms
