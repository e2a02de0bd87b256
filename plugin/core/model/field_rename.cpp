// Giving a field another name or another type.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_name.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/node.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

/// The flags that mean the same for every type.
constexpr FieldFlags kCommonFlags = FieldFlags::FromWord(0xFFF);

/// What a rename carries over, read before the node leaves its place.
struct Luggage {
    Luggage(FieldNode node, Atom newType)
        : type(newType),
          annotFlags(FieldNodeGetAnnotFlags(node)),
          fieldFlags(FieldNodeGetFieldFlags(node)),
          defaultValue(FieldGetInheritable(node, Attr::DV)),
          userName(FieldGetInherited(node, key::TU)) {
        if (type == FieldNodeGetType(node)) {
            for (const Atom key : {key::Opt, key::MaxLen}) ofType.push_back({key, FieldGetInherited(node, key)});
        } else {
            fieldFlags = fieldFlags & kCommonFlags;
            defaultValue = {};  // a check box's Off is no text, and a text no state
        }
        for (const Attr attr : {Attr::OH, Attr::Q, Attr::DA, Attr::DR})
            attrs.emplace_back(attr, FieldGetInheritable(node, attr));
        for (const Atom trigger : FieldTriggers()) {
            actions.emplace_back(trigger, FieldGetActionInherited(node, trigger));
        }
    }

    void UnpackOn(FieldNode node) const {
        const ObjDoc doc = FieldNodeGetObjDoc(node);
        if (type) FieldSetType(node, type);
        FieldSetAnnotFlags(node, annotFlags);
        FieldSetFieldFlags(node, fieldFlags);
        for (const auto& [trigger, action] : actions) FieldSetActionFor(node, trigger, action);
        for (const auto& [attr, value] : attrs) {
            if (!FieldNodeHasAttr(node, attr)) FieldNodeSetAttr(node, attr, ObjCopyToDoc(doc, value, Sharing::Share));
        }
        for (const auto& [key, value] : ofType) {
            if (!ObjIsNull(FieldGetInherited(node, key))) continue;
            ObjDictPut(FieldNodeGetObj(FieldNodeGetField(node)), key, ObjCopyToDoc(doc, value, Sharing::Share));
        }
        if (!ObjIsNull(defaultValue)) FieldSetDefaultValue(node, defaultValue);
        if (!TextStrFromObj(userName).empty()) {
            ObjDictPut(FieldNodeGetObj(node), key::TU, ObjCopyToDoc(doc, userName, Sharing::Share));
        }
    }

    Atom type;
    AnnotFlags annotFlags;
    FieldFlags fieldFlags;
    ObjHandle defaultValue;
    ObjHandle userName;
    std::vector<std::pair<Attr, ObjHandle>> attrs;
    /// Entries that mean something to the field's type alone.
    std::vector<ObjEntry> ofType;
    std::vector<std::pair<Atom, Action>> actions;
};

/// Whether FieldTreeCreatePath will take the node, as one of `type`, once it has left its present place.
bool CanMoveTo(FieldNode node, const std::vector<std::string>& path, Atom type) {
    if (path.empty() || path.back().size() > kLongestFullName) return false;
    const ModelDoc doc = FieldNodeGetDoc(node);
    if (const FieldNode holder = FieldFindByName(doc, path.back())) {
        const Atom holderType = FieldNodeGetType(holder);
        return FieldNodeIsTerminal(holder) && (!holderType || !type || holderType == type);
    }

    for (size_t depth = path.size() - 1; depth > 0; --depth) {
        const FieldNode above = FieldFindByName(doc, path[depth - 1]);
        const bool leavesWithNode = above == FieldIndexFirstOfName(node) && !FieldNodeHasSiblingWidgets(node);
        if (!above || leavesWithNode) continue;
        return depth == path.size() - 1 ? !FieldNodeIsWidget(above) : !FieldNodeIsTerminal(above);
    }
    return true;
}

/// Answers the place that the new name is to have in the calculation order; -1 for none.
int32_t LeaveCalcOrder(FieldNode node) {
    NameList& order = CalcOrderGet(FieldNodeGetDoc(node));
    const int32_t index = order.IndexOf(FieldNodeGetName(node));
    if (index < 0) return index;
    if (FieldNodeCountKids(FieldNodeGetField(node)) > 1) return index + 1;
    order.RemoveAt(index);
    return index;
}

/// Gives the dictionary copies of the indirect objects that it shares with the place it leaves.
void FieldDictUnshare(ObjHandle dict) {
    for (const auto& [key, value] : ObjEntries(dict)) {
        if (key == key::Parent || !ObjIsIndirect(value)) continue;
        const ObjHandle copy = ObjCopyWithFilter(ObjGetDoc(dict), value, ObjIsTreeMember);
        if (!ObjIsNull(copy)) ObjDictPut(dict, key, copy);
    }
}

/// The only widget of a field takes that field's entries and its place in the tree.
void AbsorbField(Node& widget) {
    Node& field = *widget.parent;
    const ModelDoc doc = widget.index.doc;
    ObjDictMergeMissing(field.dict, widget.dict, Sharing::Share);
    ObjDictRemove(widget.dict, key::Kids);
    ObjDictPut(widget.dict, key::Parent, ObjDictGet(field.dict, key::Parent));
    ObjDictRemove(field.dict, key::Parent);
    ObjDictRemove(field.dict, key::Kids);

    if (field.parent) {
        const ObjHandle kids = ObjDictGetArray(field.parent->dict, key::Kids);
        ObjArrayRemove(kids, field.dict);
        ObjArrayAppend(kids, widget.dict);
    } else {
        widget.index.topLevel.Append(ObjDictGet(FormDictGet(doc), key::Fields), widget.dict);
    }
    widget.SetParent(field.parent);
    field.SetParent(nullptr);
    FieldNodeReadAttrBits(widget.handle());
    // A changed password has moved to the widget with the rest.
    if (widget.fieldFlags.has(FieldFlag::Password)) FormDictTouchVo(widget.handle());

    const FieldNode absorbed = field.handle();
    CalcOrderRemove(doc, absorbed, true);
    FieldIndexRemoveNode(absorbed);
}

}  // namespace

FieldNode FieldRename(FieldNode node, std::string_view fullName, Atom type) {
    const std::vector<std::string> path = FieldNamePath(FieldNameSplit(fullName));
    if (!FieldNodeIsConsistent(node) || FieldNodeCountKids(node) > 0 || path.empty()) Raise(kErrBadArgument);
    if (fullName == FieldNodeGetName(node) || path.back() == FieldNodeGetName(node)) return node;
    if (!type) type = FieldNodeGetType(node);
    if (!CanMoveTo(node, path, type)) Raise(kErrBadArgument);

    const std::string newName{fullName};
    const ModelDoc doc = FieldNodeGetDoc(node);
    const ObjHandle dict = FieldNodeGetObj(node);
    const Luggage luggage{node, type};
    const int32_t calcIndex = LeaveCalcOrder(node);

    ObjDictRemove(dict, key::T);
    FieldDictUnshare(dict);
    FieldIndexRemoveNode(node);
    ObjDictRemove(dict, key::FT);

    const FieldNode renamed = FieldTreeCreatePath(dict, newName);
    if (!FieldNodeIsValid(renamed)) Raise(kErrBadArgument);
    luggage.UnpackOn(renamed);
    if (calcIndex >= 0 && !CalcOrderGet(doc).contains(FieldNodeGetName(renamed))) {
        NameListInsertField(CalcOrderGet(doc), calcIndex, renamed);
    }
    FieldResetToDefault(renamed);
    return renamed;
}

bool FieldSetType(FieldNode node, Atom type) {
    if (!FieldNodeIsConsistent(node)) return false;
    if (FieldNodeGetType(node) == type) return true;
    if (FieldNodeGetType(node) && FieldNodeSharesName(node)) {
        if (FieldNodeAbovePureWidget(node) == node || FieldNodeHasSiblingWidgets(node)) return false;
        AbsorbField(Node::From(node));
    }

    const ModelAnnot widget = FieldNodeGetAnnot(node);
    const bool isWidget = FieldNodeIsWidget(node);
    if (isWidget) ModelAnnotNotifyWillChange(widget, key::FT);
    const bool written = !Try([&] { ObjDictPutName(FieldNodeGetObj(node), key::FT, type); });
    if (isWidget) ModelAnnotNotifyDidChange(widget, key::FT, written ? 0 : kErrGeneral);
    if (!written) return false;

    FieldNodeRefresh(node);
    FieldSetFieldFlags(node, FieldNodeGetFieldFlags(node) & kCommonFlags);
    FieldMarkNeedsAppearance(node);
    return true;
}

}  // namespace folivo::forms
