// The calculation order, kept in the document's record from its first use until it is written back.
#include "plugin/core/base/atoms.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_node.h"
#include "plugin/script/context/doc_context.h"

namespace folivo::forms {
namespace {

// Tells whether the name would have no other bearer without this node. A field and its only kid
// count as one when that kid is the second namesake; with two kids the answer is false.
bool IsLastWidget(FieldNode node) {
    const FieldNode field = FieldNodeGetField(node);
    const std::vector<FieldNode> namesakes = FieldNodesOfName(field);
    return namesakes.size() < 2 || (FieldNodeCountKids(field) == 1 && namesakes[1] == FieldNodeGetFirstKid(field));
}

}  // namespace

// The reference points into the document's record. It must not be kept across
// CalcOrderMergeInserted or a flush for a new file, which reset the order.
NameList& CalcOrderGet(ModelDoc doc) {
    DocJSContext& record = DocJSContextGet(doc);
    if (!record.calcOrder) record.calcOrder = CalcOrderLoad(doc);
    return *record.calcOrder;
}

// True means that the node calculates, also when its name was listed already. One name stands for
// all its widgets, so it is added once.
bool CalcOrderAdd(ModelDoc doc, FieldNode node) {
    const bool calculates = DocJSContextGet(doc).compiledCalculations.contains(node) ||
                            ModelActionIsValid(FieldGetActionInherited(node, key::C));
    if (!calculates) return false;
    NameList& order = CalcOrderGet(doc);
    if (!order.contains(FieldNodeGetName(node))) order.Append(FieldNodeGetName(node));
    return true;
}

// True does not mean that a name was removed: unless forced, it stays while other widgets bear it.
bool CalcOrderRemove(ModelDoc doc, FieldNode node, bool force) {
    if (!FieldNodeIsValid(node)) return false;
    NameList& order = CalcOrderGet(doc);
    const std::string_view name = FieldNodeGetName(node);
    if (order.contains(name) && (force || IsLastWidget(node))) order.RemoveAt(order.IndexOf(name));
    return true;
}

// `before` is the target's order from before the insertion, and new names are expected behind it.
// With before A, B, now A, B, X, Y and a source order of Y, X, the result is A, B, Y, X.
void CalcOrderMergeInserted(ModelDoc source, ModelDoc target, NameList before) {
    const NameList now = CalcOrderGet(target);
    if (now.size() <= before.size()) return;

    NameList added;
    for (int32_t index = before.size(); index < now.size(); ++index) added.Append(now.names()[index]);
    const std::vector<std::string> sourceOrder = CalcOrderGet(source).names();
    for (const std::string& name : sourceOrder) {
        if (added.contains(name) && !before.contains(name)) before.Append(name);
    }
    CalcOrderStore(target, before);
    // Dropped after storing, so that the next CalcOrderGet loads the merged order.
    DocJSContextGet(target).calcOrder.reset();
}

void CalcOrderFlushForDoc(ModelDoc doc, const SaveParams& params) {
    DocJSContext* record = DocJSContextFind(doc);
    if (!record) return;
    // Has to come before the reset below, which would lose changes not yet written.
    if (record->calcOrder) CalcOrderStore(doc, *record->calcOrder);
    if (params.flags.has(SaveFlag::NewFile)) {
        record->indexStale = true;
        record->calcOrder.reset();
        record->compiledCalculations.clear();
    }
}

}  // namespace folivo::forms
