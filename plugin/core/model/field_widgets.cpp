// Adding, cloning and removing a field's widgets.
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_edit.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/field_types.h"
#include "plugin/core/model/field_value.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/core/model/node.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"

namespace folivo::forms {
namespace {

ModelAnnot NewWidget(ModelPage page, FixedPoint first, FixedPoint second) {
    // The rectangle of an annotation is in user space, so both corners go through the inverse of
    // the page's default matrix.
    const Matrix toUserSpace = SupMatrixInvert(ModelPageGetDefaultMatrix(page));
    first = SupMatrixTransformPoint(toUserSpace, first);
    second = SupMatrixTransformPoint(toUserSpace, second);
    return ModelPageCreateAnnot(page, kAfterLastAnnot, key::Widget, {first.x, first.y, second.x, second.y});
}

/// Copies what `widget` lacks from the source, and from its ancestors when those stay behind in another document.
void MergeSource(ObjHandle widget, ObjHandle source, bool freshAppearance) {
    // The merges below copy only what the widget lacks, so the keys that must not come from the source stand in it as
    // placeholders until they are done.
    std::vector<Atom> passedOver{key::T, key::Parent, key::Kids};
    // A fresh appearance must not start from the source's AP and MK. FieldCloneWidget brings MK in
    // itself once the merge is done.
    if (freshAppearance) passedOver.insert(passedOver.end(), {key::AP, key::MK});
    for (const Atom key : passedOver) ObjDictPutBoolean(widget, key, false);
    // Runs on an error too, since a false left as T or Parent would spoil the field. What the
    // widget itself had under these keys is lost.
    const ScopeExit clear{[&] {
        for (const Atom key : passedOver) ObjDictRemove(widget, key);
    }};

    // The actions go in ahead of the merges, which pass over what is there by then, so they keep
    // Share even where the rest of another document is taken with Copy.
    for (const Atom key : {key::AA, key::A}) ObjCopyDictEntry(source, key, widget, Sharing::Share);
    if (ObjGetDoc(source) == ObjGetDoc(widget)) return ObjDictMergeMissing(source, widget, Sharing::Share);
    // The nearest dictionary comes first, so its entries win: with Q 1 on the source and Q 2 on
    // its parent, the widget gets 1. The visited set ends a Parent chain that runs in a circle.
    for (ObjVisited visited; ObjIsDict(source) && visited.FirstVisit(source);
         source = ObjDictGet(source, key::Parent)) {
        ObjDictMergeMissing(source, widget, Sharing::Copy);
    }
}

/// Another widget of the field that `node` has just joined, or null when the field has no other.
FieldNode OtherWidget(FieldNode node) {
    for (const FieldNode each : FieldNodesOfName(node)) {
        if (each != node && FieldNodeIsWidget(each)) return each;
    }
    return nullptr;
}

}  // namespace

// Null means that the field has no other widget to take a look from. The widget has its node under
// the name by then, and FieldCreate goes on to set it up as a new field.
FieldNode FieldJoinByName(ModelAnnot widget, std::string_view fullName, ModelAnnot look) {
    const FieldNode node = FieldNodeForAnnotByName(widget, fullName);
    if (!FieldNodeIsConsistent(node)) Raise(kErrNoField);
    const FieldNode other = OtherWidget(node);
    if (!other) return nullptr;
    if (!ModelAnnotIsValid(look)) look = FieldNodeGetAnnot(other);

    const ObjHandle dict = ModelAnnotGetObj(widget);
    for (const Atom key : {key::MK, key::BS, key::Border}) {
        ObjCopyDictEntry(ModelAnnotGetObj(look), key, dict, Sharing::Copy);
    }
    // The on state is taken from `look`, so that both boxes stand for the same value, and it must
    // be there before the refresh below draws the widget.
    if (FieldNodeGetKind(node) == key::CheckBox) ObjDictPutName(dict, key::PrivateOn, WidgetGetOnState(look));
    FieldSetAnnotFlags(node, ModelAnnotGetFlags(look));
    FieldRefreshAppearance(node);
    return node;
}

FieldNode FieldCreate(ModelDoc doc, const TextStr& fullName, std::string_view kindWord, int32_t pageIndex,
                      FixedPoint first, FixedPoint second) {
    const Atom kind = FieldKindFromName(kindWord);
    if (!kind || kind == key::Sig) return nullptr;
    // Any error inside becomes a null answer.
    return TryOr(nullptr, [&] {
        FieldIndexBuild(doc);
        const std::string name{TextStrConvert(fullName, Encoding::PdfText).bytes()};
        const FieldNode existing = FieldFindByName(doc, name);
        // A widget of another kind would take the field's type from it.
        if (existing && FieldNodeGetKind(existing) != kind) return FieldNode{};

        const AcquiredPage page{doc, pageIndex};
        const ModelAnnot widget = NewWidget(page, first, second);
        // Declared after `page`, so on a failure the widget is removed while the page is still
        // held.
        const OnFailure remove{[&] { PageRemoveAnnot(page, widget); }};
        ObjDictPut(ModelAnnotGetObj(widget), key::P, ModelPageGetObj(page));
        // A widget that joins takes its look from the field and leaves the field's value alone, so
        // the reset below is skipped for it.
        if (existing) {
            if (const FieldNode joined = FieldJoinByName(widget, name)) return joined;
        }

        const FieldTypeProcs* type = FieldTypeFind(kind);
        // Read from the new widget first, so that only the kind and the name differ from what the
        // type gives.
        WidgetRecord record = FieldTypeGetProps(type, widget);
        record.kind = kind;
        record.fullName = name;
        FieldTypeSetProps(type, widget, record);

        const FieldNode node = FieldNodeFromAnnot(widget);
        // A new field without a default has a null value already, and setting null again would do
        // nothing. The mark makes the reset draw the widget all the same.
        FieldMarkNeedsAppearance(node);
        FieldResetToDefault(node);
        return node;
    });
}

void FieldRemoveWidgets(ModelDoc doc, const TextStr& fullName) {
    // Validity and page count are asked anew in each round, because removing annotations may have
    // effects on the document.
    for (int32_t index = 0; ModelDocIsValid(doc) && index < ModelDocGetPageCount(doc); ++index) {
        // An error on one page does not keep the later pages from being searched.
        BestEffort([&] {
            const AcquiredPage page{doc, index};
            for (const ModelAnnot widget : PageAnnotsOfSubtype(page, key::Widget)) {
                const FieldNode node = TryOr(nullptr, [&] { return FieldNodeFromAnnot(widget); });
                if (node && FieldNodeGetName(node) == fullName.bytes()) PageRemoveAnnot(page, widget);
            }
        });
    }
}

FieldNode FieldCloneWidget(ObjHandle widget, FieldNode source, std::string_view fullName, bool freshAppearance) {
    if (!ObjIsDict(widget) || !ObjIsIndirect(widget)) return nullptr;
    // A source with kids is refused, because the merge leaves Kids out and the clone would lack
    // what they hold.
    if (!FieldNodeIsConsistent(source) || FieldNodeCountKids(source) > 0) return nullptr;
    const std::string name{fullName.empty() ? FieldNodeGetName(source) : fullName};
    const bool sameName = name == FieldNodeGetName(source);
    const ObjDoc doc = ObjGetDoc(widget);
    const ObjHandle sourceDict = FieldNodeGetObj(source);
    const ModelAnnot sourceWidget = FieldNodeGetAnnot(source);
    const Atom kind = FieldNodeGetKind(source);

    // The checks stand above this notice, so that a refused call announces no change.
    ModelAnnotNotifyWillChange(ModelAnnotFromObj(widget), key::Fields);
    if (FieldNodeIsWidget(source)) ObjDictRemove(sourceDict, key::Kids);
    const ObjHandle characteristics = WidgetFindMK(sourceWidget);
    if (!freshAppearance) {
        // AP and MK are put in before the merge, which then leaves them as they are.
        ObjCopyDictEntry(sourceDict, key::AP, widget, Sharing::Share);
        ObjDictPut(widget, key::MK, ObjCopyToDoc(doc, characteristics, Sharing::Share));
    } else if (kind == key::RadioButton || kind == key::CheckBox) {
        // AP is not taken over here, and the name of the on state would be lost with it, so it is
        // noted by itself for the rebuild.
        ObjDictPutName(widget, key::PrivateOn, WidgetGetOnState(sourceWidget));
    }
    MergeSource(widget, sourceDict, freshAppearance);
    // Under another name the clone is a field of its own and starts without the source's value.
    if (!sameName) ObjDictRemove(widget, key::V);

    const FieldNode clone = FieldTreeCreatePath(widget, name);
    const bool placed = FieldNodeIsConsistent(clone);
    // The merge may have brought in a password's value without StoreValue, which would have listed
    // the field.
    if (placed && FieldNodeGetFieldFlags(clone).has(FieldFlag::Password) && FieldNodeHasAttr(clone, Attr::V)) {
        FormDictTouchVo(clone);
    }
    if (placed && freshAppearance) {
        // MK was kept out of the merge and comes now as a copy of the clone's own. It has to be
        // there before the refresh, which draws from it.
        ObjDictPut(widget, key::MK, ObjCopyToDoc(doc, characteristics, Sharing::Copy));
        FieldRefreshAppearance(clone);
    }
    ModelAnnotNotifyDidChange(ModelAnnotFromObj(widget), key::Fields, placed ? 0 : kErrGeneral);
    return clone;
}

void FieldRemoveWidget(ModelAnnot widget) {
    const FieldNode node = FieldNodeFromAnnot(widget);
    if (!node || FieldNodeHasState(node, NodeState::Moving)) return;
    ModelAnnotNotifyWillChange(widget, key::Widget);
    // Done while T and Parent still stand in the dictionary, since they tell the node's name and
    // place; they are removed only below.
    FieldIndexRemoveNode(node);
    const ObjHandle dict = ModelAnnotGetObj(widget);
    // Some producers list a kid in Fields as well.
    FieldIndex::Of(ObjGetModelDoc(dict)).topLevel.Remove(ObjDictFind(FormDictOfObj(dict), key::Fields), dict);
    // What remains is a bare widget annotation that no longer leads back to the field.
    for (const Atom key : {key::T, key::Parent, key::V, key::Opt}) ObjDictRemove(dict, key);
    ModelAnnotNotifyDidChange(widget, key::Widget, 0);
}

}  // namespace folivo::forms
