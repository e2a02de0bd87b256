#include "plugin/core/model/name_list.h"

#include <algorithm>

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/failures.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {

int32_t NameList::IndexOf(std::string_view name) const {
    return contains(name) ? static_cast<int32_t>(std::ranges::find(names_, name) - names_.begin()) : -1;
}

void NameList::Insert(int32_t index, std::string_view name) {
    ++counts_[*names_.emplace(names_.begin() + std::clamp(index, 0, size()), name)];
}

void NameList::RemoveAt(int32_t index) {
    if (index < 0 || index >= size()) Raise(kErrBadArgument);
    if (--counts_[names_[index]] == 0) counts_.erase(names_[index]);
    names_.erase(names_.begin() + index);
}

FieldNode NameListGetField(ModelDoc doc, const NameList& list, int32_t index) {
    return index >= 0 && index < list.size() ? FieldFindByName(doc, std::string{list.names()[index]}) : nullptr;
}

void NameListInsertField(NameList& list, int32_t index, FieldNode node) { list.Insert(index, FieldNodeGetName(node)); }

void CalcOrderMove(FieldNode node, int32_t before) {
    const ModelDoc doc = FieldNodeGetDoc(node);
    NameList& order = CalcOrderGet(doc);
    const int32_t present = order.IndexOf(FieldNodeGetName(node));
    if (present < 0) return;
    NameListInsertField(order, before, node);
    order.RemoveAt(before < present ? present + 1 : present);
    // The order reaches the file only with a save, which the user must be offered.
    if (order.IndexOf(FieldNodeGetName(node)) != present) ModelDocSetFlags(doc, DocFlag::Modified);
}

NameList CalcOrderLoad(ModelDoc doc) {
    NameList list;
    // A faulty array ends the order. A failing host must not: the next save would store what little was read.
    PassOverFileFault([&] {
        for (const ObjHandle dict : ObjElements(ObjDictFind(FormDictGet(doc), key::CO))) {
            const FieldNode node = FieldNodeFromDict(dict);
            if (FieldNodeIsValid(node)) list.Append(FieldNodeGetName(node));
        }
    });
    return list;
}

void CalcOrderStore(ModelDoc doc, const NameList& list) {
    // A refused form has no nodes, so its order would come out empty.
    const ObjHandle form = FormDictGet(doc);
    if (FormDictIsRefused(form)) return;
    if (list.size() == 0) {
        if (ObjIsDict(form)) ObjDictRemove(form, key::CO);
        return;
    }
    std::vector<ObjHandle> fields;
    for (int32_t i = 0; i < list.size(); ++i) fields.push_back(FieldNodeGetObj(NameListGetField(doc, list, i)));
    // An order that the form holds already is left as it is, so that a save writes no object that did not change.
    const ObjHandle stored = ObjIsDict(form) ? ObjDictFind(form, key::CO) : ObjHandle{};
    if (ObjIsArray(stored) && std::ranges::equal(ObjElements(stored), fields, ObjEqual)) return;
    const ObjDoc objects = ModelDocGetObjDoc(doc);
    const ObjHandle order = ObjNewArray(objects, Storage::Direct);
    for (const ObjHandle field : fields) ObjArrayAppend(order, field);
    ObjDictPut(ObjDictGetDict(ObjDocGetRoot(objects), key::FoliForm, Storage::Indirect), key::CO, order);
}

}  // namespace folivo::forms
