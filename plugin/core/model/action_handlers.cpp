#include "plugin/core/model/action_handlers.h"

#include "plugin/core/base/action_text.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/actions.h"
#include "plugin/core/model/field_attributes.h"
#include "plugin/core/model/field_index.h"
#include "plugin/core/model/field_node.h"
#include "plugin/core/model/object_copy.h"
#include "plugin/core/model/upcalls.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/model/widget_ap.h"

namespace folivo::forms {
namespace {

constexpr StringId kHideName = IDS_SHOW_HIDE_FIELD;
constexpr StringId kHideInstructions = IDS_SHOW_OR_HIDE_PARTICULAR;
constexpr StringId kHideDescription = IDS_FIELD;
constexpr StringId kHideHelp = IDS_USE_BUTTON_SHOW_OR;
constexpr StringId kVerbShow = IDS_SHOW;
constexpr StringId kVerbHide = IDS_HIDE;
constexpr StringId kSetStateName = IDS_SET_STATE;
constexpr StringId kNotEditable = IDS_NOT_EDITABLE;
constexpr StringId kPageActionsTitle = IDS_SET_PAGE_ACTION;
constexpr StringId kEditButton = IDS_EDIT;

ObjHandle TargetOf(Action action) { return ObjDictFind(ModelActionGetObj(action), key::T); }

bool Hides(Action action) { return ObjDictGetBoolean(ModelActionGetObj(action), key::H).value_or(true); }

Atom StateOf(Action action) { return ObjDictGetName(ModelActionGetObj(action), key::AS); }

/// A name stands for all the widgets of its field, a dictionary for itself alone.
std::vector<FieldNode> TargetNodes(ModelDoc doc, ObjHandle targets) {
    std::vector<FieldNode> nodes;
    for (const ObjHandle target : ObjIsArray(targets) ? ObjElements(targets) : std::vector{targets}) {
        if (ObjIsDict(target)) nodes.push_back(FieldNodeFromDict(target));
        if (!ObjIsString(target)) continue;
        const std::vector<FieldNode> widgets =
            FieldNodesAtOrBelow(FieldFindByName(doc, ObjGetString(target)), FieldNodeIsWidget);
        nodes.insert(nodes.end(), widgets.begin(), widgets.end());
    }
    return nodes;
}

/// `change` answers whether it changed the node. What an action shows is no change to the file.
void ChangeTargets(Action action, ViewDoc window, const std::function<bool(FieldNode)>& change) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    const KeepModifiedFlag unmodified{doc};
    bool changed = false;
    for (const FieldNode node : TargetNodes(doc, TargetOf(action))) changed |= FieldNodeIsValid(node) && change(node);
    // Showing a field formats it, and a script may close the window.
    if (changed && ViewDocIsValid(window)) ViewPageViewDrawNow(ViewDocGetPageView(window));
}

bool HideWidget(ViewDoc window, FieldNode node, bool hide) {
    constexpr AnnotFlags kUnseen{AnnotFlag::Hidden, AnnotFlag::NoView};
    const AnnotFlags flags = FieldNodeGetAnnotFlags(node);
    if (flags.hasAny(kUnseen) == hide) return false;
    FieldSetAnnotFlags(node, flags.without(kUnseen).with(AnnotFlag::Print).with(AnnotFlag::Hidden, hide));
    if (!FieldNodeIsWidget(node)) return true;

    const PageView view = ViewDocGetPageView(window);
    const ModelAnnot widget = FieldNodeGetAnnot(node);
    if (ViewPageViewGetAnnotPage(view, widget) >= 0) WidgetDrawHighlight(view, widget, !hide);
    return true;
}

bool SetStateWidget(FieldNode node, Atom state) {
    const ModelAnnot widget = FieldNodeGetAnnot(node);
    if (FieldGetKind(widget) != key::Button || WidgetGetAs(widget) == state) return false;
    WidgetSetAs(widget, state);
    return true;
}

void HideHandlerPerform(Action action, ViewDoc window) {
    ChangeTargets(action, window, [=, hide = Hides(action)](FieldNode node) { return HideWidget(window, node, hide); });
}

void SetStateHandlerPerform(Action action, ViewDoc window) {
    ChangeTargets(action, window, [state = StateOf(action)](FieldNode node) { return SetStateWidget(node, state); });
}

/// The name of the action's one target as PDF text, empty when it has none; nothing when it cannot be edited.
std::optional<std::string> TargetName(Action action) {
    const ObjHandle target = TargetOf(action);
    if (ObjIsDict(target)) return std::string{FieldNodeGetName(FieldNodeFromDict(target))};
    if (ObjIsString(target) || ObjIsNull(target)) return std::string{TextStrFromObj(target).bytes()};
    return std::nullopt;
}

void HideHandlerEdit(Action action, ViewDoc window) {
    const std::optional<std::string> name = TargetName(action);
    if (!name) return;
    const auto choice = LaunchShowHideFieldDialog(ViewDocGetPageView(window), {*name, Hides(action)});
    if (!choice || (!ObjIsNull(TargetOf(action)) && choice->field == *name && choice->hide == Hides(action))) return;
    BestEffort([&] {
        const ObjHandle dict = ModelActionGetObj(action);
        ObjDictPutString(dict, key::T, choice->field);
        choice->hide ? ObjDictRemove(dict, key::H) : ObjDictPutBoolean(dict, key::H, false);
    });
}

HostText HideHandlerButtonText(Action action) {
    const ViewDoc window = ViewGetActiveDoc();
    const bool hasAnnots = window && ModelPageGetAnnotCount(ViewPageViewGetPage(ViewDocGetPageView(window))) > 0;
    return HostText{hasAnnots && TargetName(action) ? StringLoad(kEditButton) : ""};
}

HostText HideHandlerDescribe(Action action) {
    if (ObjIsArray(TargetOf(action))) return HostText{StringLoad(kNotEditable)};
    const std::optional<std::string> name = TargetName(action);
    if (!name || ObjIsNull(TargetOf(action))) return {};
    return HostText{StrFormat(StringLoad(kHideDescription),
                              {StringLoad(Hides(action) ? kVerbHide : kVerbShow), PdfTextToHost(*name)})};
}

/// Only targets by name mean anything in another document.
void ActionCopyTargets(ObjHandle copy, ObjHandle original) {
    const ObjHandle targets = ObjDictGet(original, key::T);
    if (ObjIsString(targets)) ActionCopyKey(copy, original, key::T);
    for (const ObjHandle target : ObjElements(targets)) {
        if (ObjIsString(target))
            ObjArrayAppend(ObjDictGetArray(copy, key::T), ObjCopyToDoc(ObjGetDoc(copy), target, Sharing::Share));
    }
}

template <const Atom& Setting>
Action CopyWithTargets(ViewDoc source, Action action, ViewDoc target) {
    const Action copy = ViewCopyActionDefault(source, action, target);
    ActionCopyKey(ModelActionGetObj(copy), ModelActionGetObj(action), Setting);
    ActionCopyTargets(ModelActionGetObj(copy), ModelActionGetObj(action));
    return copy;
}

constexpr ActionHandlerProcs kHideHandler{
    .Perform = HideHandlerPerform,
    .Edit = HideHandlerEdit,
    .GetInstructions = ActionFixedText<kHideInstructions>,
    .GetButtonText = HideHandlerButtonText,
    .GetFirstDescription = HideHandlerDescribe,
    .GetSecondDescription = ActionFixedText<kHideHelp>,
    .Copy = CopyWithTargets<key::H>,
};

constexpr ActionHandlerProcs kSetStateHandler{
    .Perform = SetStateHandlerPerform,
    .GetFirstDescription = [](Action action) { return HostText{CoreAtomToString(StateOf(action))}; },
    .Copy = CopyWithTargets<key::AS>,
};

void MenuActionsExecute(void*) {
    if (const ViewDoc window = ViewGetActiveDoc())
        PageActionsRun(window, ViewPageViewGetPage(ViewDocGetPageView(window)));
}

void PageActionsMenuRegister() {
    const MenuItem neighbour = ViewMenubarGetItem(ViewGetMenubar(), "NumberPages");
    const Menu menu = neighbour ? ViewMenuItemGetParentMenu(neighbour) : nullptr;
    if (menu) MenuAddItem(menu, {"FoliForm:Actions", kPageActionsTitle, MenuActionsExecute, MenuTemplateEnabled});
}

}  // namespace

void ActionsRegisterHandlers() {
    PageActionsMenuRegister();
    ViewRegisterActionHandler(kHideHandler, key::Hide, StringLoad(kHideName));
    if (!ViewActionHandlerFind(key::SetState))
        ViewRegisterActionHandler(kSetStateHandler, key::SetState, StringLoad(kSetStateName));
}

}  // namespace folivo::forms
