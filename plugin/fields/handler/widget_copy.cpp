#include "plugin/fields/handler/widget_copy.h"

#include "plugin/core/base/geometry.h"
#include "plugin/core/base/trigger_tables.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_scripts.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

ModelAnnot NewWidgetLike(ObjHandle source, ObjDoc target, int32_t rotation, const FixedRect& rect) {
    const ObjHandle dict = ObjNewDict(target, ObjIsIndirect(source) ? Storage::Indirect : Storage::Direct);
    ObjCopyDictEntry(source, key::Type, dict, Sharing::Copy);
    ObjCopyDictEntry(source, key::Subtype, dict, Sharing::Copy);
    ObjDictSetRect(dict, key::Rect, rect);
    const ModelAnnot widget = ModelAnnotFromObj(dict);
    WidgetSetRotation(widget, rotation);
    return widget;
}

void CopyActions(ViewDoc source, ObjHandle from, ViewDoc target, ObjHandle to) {
    for (const TriggerName& trigger : kFieldTriggers) {
        const ActionList actions = ActionListFromTrigger(from, trigger.key, "", AllowA::Yes);
        ActionListStore(to, ActionListCopyToDoc(actions, source, target), AllowA::Yes);
    }
}

}  // namespace

ModelAnnot WidgetCopyToPage(ViewDoc source, ModelAnnot widget, ViewDoc target, int32_t rotation,
                            const FixedRect& rect) {
    const ModelDoc targetDoc = ViewDocGetModelDoc(target);
    const Atom kind = FieldGetKind(widget);
    const FieldTypeProcs* type = FieldTypeFind(kind);
    if (!type || FieldNameCheckConflict(targetDoc, widget, kind, FieldGetFullName(widget)) != PropsVerdict::Accepted) {
        return {};
    }

    const ObjDoc objects = ModelDocGetObjDoc(targetDoc);
    WidgetRecord record = FieldTypeGetProps(type, widget);
    const ScriptsRecord scripts = FieldGetScripts(ViewDocGetModelDoc(source), widget);
    if (auto* button = std::get_if<ButtonProps>(&record.typePart)) {
        for (ObjHandle& icon : button->icons) icon = ObjCopyToDoc(objects, icon, Sharing::Share);
    }

    const ModelAnnot copy = NewWidgetLike(ModelAnnotGetObj(widget), objects, rotation, rect);
    FieldTypeSetProps(type, copy, record);
    FieldSetScripts(copy, scripts);
    CopyActions(source, ModelAnnotGetObj(widget), target, ModelAnnotGetObj(copy));
    return copy;
}

ModelAnnot WidgetCopyToView(ViewDoc source, ModelAnnot widget, ViewDoc target) {
    return WidgetCopyToPage(source, widget, target, WidgetGetRotation(widget), ModelAnnotGetRect(widget));
}

}  // namespace folivo::forms
