/*
 * Finds out how far a deletion should reach, and carries it out on the shown page or through the
 * whole document. Asking changes nothing: the answer only names the scope, and the caller chooses
 * the matching removal. Both removals walk the annotations of a page in the same way and differ in
 * the test that picks them, by membership or by field name.
 */
#include "plugin/authoring/tools/deletion.h"

#include <algorithm>
#include <set>

#include "plugin/core/base/message_box.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr StringId kMsgDeleteOne = IDS_DELETE_THIS_FIELD, kMsgDeleteSeveral = IDS_DELETE_THESE_FIELDS;
constexpr StringId kMsgOneHasTwins = IDS_FIELD_EXISTS_MORE_THAN, kMsgSeveralHaveTwins = IDS_SOME_THESE_FIELDS_EXIST;

bool HasTwins(ModelAnnot widget) { return FieldNodeHasSiblingWidgets(FieldNodeFromAnnot(widget)); }

/// From the end, which is where the viewer begins to look for an annotation that is changing.
void RemoveFromPage(ModelPage page, const std::function<bool(ModelAnnot)>& goes) {
    // Going down also keeps the indexes right: when number 3 of 0 to 4 is removed, only number 4
    // moves, and it has been tested already.
    for (int32_t index = ModelPageGetAnnotCount(page) - 1; index >= 0; --index) {
        if (goes(ModelPageGetAnnot(page, index))) ModelPageRemoveAnnot(page, index);
    }
}

}  // namespace

Deletion FieldSelAskDelete(const FieldSelection& selection) {
    const auto ask = [&](ui::Buttons buttons, StringId ofOne, StringId ofSeveral) {
        return MsgBoxId(ui::Icon::Question, buttons, selection.size() == 1 ? ofOne : ofSeveral);
    };
    // The preference skips this first question only. The one about widgets of the same name is
    // still asked.
    const bool sure =
        ViewGetPref(Pref::SkipWarnings) || ask(ui::Buttons::YesNo, kMsgDeleteOne, kMsgDeleteSeveral) == ui::Answer::Yes;
    if (!sure) return Deletion::Nothing;
    // Without further widgets of the same field both scopes come to the same thing, so there is
    // nothing more to ask.
    if (std::ranges::none_of(selection.items(), HasTwins)) return Deletion::TheseWidgets;
    switch (ask(ui::Buttons::YesNoCancel, kMsgOneHasTwins, kMsgSeveralHaveTwins)) {
        case ui::Answer::Yes: return Deletion::AllOfTheirNames;
        case ui::Answer::No: return Deletion::TheseWidgets;
        default: return Deletion::Nothing;
    }
}

void FieldSelDeleteWidgets(ViewDoc window, const std::vector<ModelAnnot>& widgets) {
    const PageView view = ViewDocGetPageView(window);
    const FieldSelection doomed{widgets};
    if (doomed.empty()) return;
    // A selection lies on one page, so the page of its anchor serves for all its widgets.
    RemoveFromPage(AnnotGetPageRepair(view, doomed.anchor()), [&](ModelAnnot annot) { return doomed.contains(annot); });
}

void FieldSelDeleteByName(ViewDoc window, const std::vector<ModelAnnot>& widgets) {
    // Before anything goes, since a removed widget has no name.
    std::set<std::string, std::less<>> names;
    for (const ModelAnnot widget : widgets) names.emplace(FieldNodeGetName(FieldNodeFromAnnot(widget)));
    const auto isNamed = [&](ModelAnnot annot) {
        const FieldNode node = FieldNodeFromAnnot(annot);
        // Annotations without a valid field node are passed over before a name is asked for.
        return FieldNodeIsValid(node) && names.contains(FieldNodeGetName(node));
    };

    const PageView view = ViewDocGetPageView(window);
    const ModelDoc doc = ViewDocGetModelDoc(window);
    const Progress progress{ModelDocGetPageCount(doc)};
    for (int32_t index = 0; index < ModelDocGetPageCount(doc); ++index) {
        RemoveFromPage(AcquiredPage{doc, index}, isNamed);
        progress.SetValue(index + 1);
        // Cancelling takes effect between pages. What has been removed by then stays removed.
        if (progress.IsCancelled()) break;
    }
    ViewPageViewDrawNow(view);
}

}  // namespace folivo::forms
