#include "plugin/exchange/fdf/field_walk.h"

#include <set>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/exchange/fdf/errors.h"

namespace folivo::forms {
namespace {

constexpr StringId kMsgRequiredFieldEmpty = IDS_REQUIRED_FIELD_WAS_FOUND;

using NameSet = std::set<std::string, std::less<>>;

std::string ListedName(ObjHandle element) {
    if (ObjIsArray(element) && ObjArrayLength(element) > 0) element = ObjArrayGet(element, 0);
    return std::string{TextStrFromObj(element).bytes()};
}

bool IsAtOrBelow(FieldNode node, const NameSet& names) {
    if (names.empty()) return false;
    for (; FieldNodeGetParent(node); node = FieldNodeGetParent(node)) {
        if (names.contains(FieldNodeGetName(node))) return true;
    }
    // A top-level field may have full stops in its own name.
    std::string_view name = FieldNodeGetName(node);
    while (!names.contains(name)) {
        const size_t stop = name.rfind('.');
        if (stop == name.npos) return false;
        name = name.substr(0, stop);
    }
    return true;
}

std::vector<WalkedField> AllBut(ModelDoc doc, ObjHandle list) {
    NameSet excluded;
    for (const ObjHandle element : ObjElements(list)) excluded.insert(ListedName(element));
    std::vector<WalkedField> fields;
    for (const FieldNode node : FieldList(doc, {.leavesOnly = true, .firstOfNameOnly = true})) {
        if (!IsAtOrBelow(node, excluded)) fields.push_back({node, {}});
    }
    return fields;
}

std::vector<WalkedField> Listed(ModelDoc doc, ObjHandle list) {
    std::vector<WalkedField> fields;
    for (const ObjHandle element : ObjElements(list)) {
        const ObjHandle keys = ObjIsArray(element) ? element : ObjHandle{};
        for (const FieldNode node :
             FieldNodesAtOrBelow(FieldFindByName(doc, ListedName(element)), FieldNodeIsTerminal)) {
            fields.push_back({node, keys});
        }
    }
    return fields;
}

}  // namespace

std::vector<WalkedField> FieldWalk(ModelDoc doc, ObjHandle list, bool onlyListed) {
    return onlyListed && ObjIsArray(list) ? Listed(doc, list) : AllBut(doc, list);
}

bool FieldValueIsEmpty(ObjHandle value) { return ObjIsNull(value) || ObjNameOf(value) == key::Off; }

void FieldRefuseEmpty(FieldNode node, ViewDoc window) {
    const TextStr userName = FieldGetUserName(node);
    const TextStr name = userName.empty() ? TextStr{FieldNodeGetName(node), Encoding::PdfText} : userName;
    MsgBoxShowUtf8(window, ui::Icon::Stop, ui::Buttons::Ok,
                   StrFormat(StringLoadUtf8(kMsgRequiredFieldEmpty), {TextStrToUtf8(name)}));
    Raise(FdfError::RequiredFieldEmpty);
}

bool ValueIsUtf16(ObjHandle value) { return ObjIsString(value) && StrIsMarked(ObjGetString(value)); }

ObjHandle FieldsArrayNormalize(ObjHandle array, Normalize how) {
    if (!ObjIsArray(array)) return {};
    const ObjDoc doc = ObjGetDoc(array);
    const ObjHandle target = how == Normalize::Copy ? ObjNewArray(doc, Storage::Direct) : array;
    for (int32_t index = ObjArrayLength(array) - 1; index >= 0; --index) {
        const ObjHandle element = ObjArrayGet(array, index);
        if (ObjIsDict(element)) {
            const std::string_view name = FieldNodeGetName(FieldNodeFromDict(element));
            ObjArrayPut(target, index, ObjNewString(doc, Storage::Direct, name));
        } else if (how == Normalize::Copy) {
            ObjArrayPut(target, index, ObjCopyToDoc(doc, element, Sharing::Share));
        }
    }
    return target;
}

FieldNamesCopy::FieldNamesCopy(ObjHandle list) {
    if (!ObjIsArray(list)) return;
    std::optional<KeepModifiedFlag> unmodified;
    if (const ModelDoc doc = ObjGetModelDoc(list)) unmodified.emplace(doc);
    names_ = FieldsArrayNormalize(list, Normalize::Copy);
}

FieldNamesCopy::~FieldNamesCopy() {
    BestEffort([this] { ObjDestroy(names_); });
}

}  // namespace folivo::forms
