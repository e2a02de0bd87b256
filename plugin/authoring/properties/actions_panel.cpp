/*
 * Edits the actions that hang on a set of triggers, with one list for each trigger.
 * TriggerActionSet reads the lists from a dictionary, ActionsPanel changes them as the user adds,
 * edits, moves or deletes, and Store writes them back. After a change ShowActions refills the list
 * of actions and has Enable fit the buttons to the selected row. The handlers rely on those button
 * states, so a change to the lists must be followed by ShowActions.
 */
#include "plugin/authoring/properties/actions_panel.h"

#include <algorithm>

#include "plugin/authoring/controls/picture_list.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/text.h"
#include "plugin/resources/dialog_ids.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

using namespace dialogs::action_buttons;
using dialogs::actions::IDC_ACTIONS, dialogs::actions::IDC_TRIGGERS;
// The panel serves the Page Actions dialog and the Actions page of the Field Properties dialog alike.
static_assert(dialogs::field_properties::IDC_TRIGGERS == IDC_TRIGGERS &&
              dialogs::field_properties::IDC_ACTIONS == IDC_ACTIONS);

constexpr StringId kAddTitle = IDS_ADD_ACTION;
constexpr StringId kEditTitle = IDS_EDIT_ACTION;

bool HasDict(Action action) { return ObjIsDict(ModelActionGetObj(action)); }

/// A bare destination stands for the action that goes there.
Atom TypeOf(Action action) { return HasDict(action) ? ModelActionGetSubtype(action) : key::GoTo; }

std::string LabelOf(Action action) {
    const ActionHandlerProcs* handler = ViewActionHandlerFind(TypeOf(action));
    // A type without a registered handler is shown under its own name.
    return HostToUtf8(handler ? ViewActionHandlerGetUIName(handler).view() : CoreAtomToString(TypeOf(action)));
}

/// A new dictionary with the same entries, which an edit in place can change while the action stays as it was.
Action Draft(Action action) {
    const ObjHandle original = ModelActionGetObj(action);
    const ObjHandle copy = ObjNewDict(ObjGetDoc(original), Storage::Indirect);
    // Only the entries of the top dictionary are put into the new one. That suits SameEntries,
    // which compares the two entry by entry.
    for (const auto& [key, value] : ObjEntries(original)) ObjDictPut(copy, key, value);
    return ModelActionFromObj(copy);
}

bool SameEntries(ObjHandle a, ObjHandle b) {
    const std::vector<ObjEntry> entries = ObjEntries(a);
    // Equal counts are needed besides the comparison, because an entry that only `b` has would
    // otherwise go unseen.
    return entries.size() == ObjDictCount(b) && std::ranges::all_of(entries, [&](const ObjEntry& entry) {
               return ObjEqual(entry.value, ObjDictGet(b, entry.key));
           });
}

}  // namespace

TriggerActionSet::TriggerActionSet(ViewDoc view, ObjHandle dict, std::span<const TriggerName> triggers)
    : window(view), owner(dict) {
    for (const auto& [trigger, name] : triggers) {
        // One list per trigger, in the order given, even when it has no actions. The index of a
        // list is therefore also the row of its trigger in the panel.
        lists.push_back(ActionListFromTrigger(dict, trigger, StringLoad(name), AllowA::Yes));
    }
}

void TriggerActionSet::Store() const {
    for (const ActionList& list : lists) ActionListStore(owner, list, AllowA::Yes);
}

ActionsPanel::ActionsPanel(ui::Window dialog, TriggerActionSet& set) : ControlGroup(dialog), set_(set) {
    const ui::List triggers = List(IDC_TRIGGERS);
    // Looks at the lists each time it is asked for a mark, and holds the set by reference, so the
    // set has to outlive the control.
    const auto markOf = [&set](int32_t trigger, int64_t) {
        return ItemCell{set.lists.at(trigger).items.empty() ? 0 : 1};
    };
    ODLBSubclass(triggers, {.strip = kMarkStrip, .cellOf = markOf});
    triggers.Clear();
    for (const ActionList& list : set.lists) triggers.Add({HostToUtf8(list.name), triggers.count()});
    // The current trigger is kept in the set, so another panel on the same set opens where the
    // last one was.
    triggers.Select(set.currentTrigger);
    ShowActions(ui::kNoItem);
}

int32_t ActionsPanel::selected() const { return List(IDC_ACTIONS).selected(); }

void ActionsPanel::ShowActions(int32_t selection) {
    std::vector<ui::ListItem> items;
    for (const Action action : actions().items) items.push_back({LabelOf(action)});
    List(IDC_ACTIONS).SetItems(std::move(items));
    List(IDC_ACTIONS).Select(selection);
    // An action added or removed may change whether the trigger has any, and with it the mark
    // beside the trigger.
    Item(IDC_TRIGGERS).Invalidate();
    Enable();
}

void ActionsPanel::Enable() {
    const int32_t row = selected();
    const bool any = row != ui::kNoItem;
    EnableItems({IDC_ACTIONS, IDC_ADD}, List(IDC_TRIGGERS).selected() != ui::kNoItem);
    Item(IDC_UP).Enable(row > 0);
    // The last row cannot go down: of three actions, row 2 fails 2 < 2.
    Item(IDC_DOWN).Enable(any && row < std::ssize(actions().items) - 1);
    // An action whose type has no handler cannot be edited. EditSelected counts on this when it
    // uses the handler of a script action without testing it for null.
    Item(IDC_EDIT).Enable(any && ViewActionHandlerFind(TypeOf(actions().items[row])));
    Item(IDC_DELETE).Enable(any);
}

void ActionsPanel::OnCommand(const ui::msg::Command& command) {
    if (IsChoice(command, IDC_TRIGGERS)) {
        // Losing the selection does not change the stored trigger, which thus remains a valid
        // index into the lists.
        if (const int32_t trigger = List(IDC_TRIGGERS).selected(); trigger != ui::kNoItem)
            set_.currentTrigger = trigger;
        ShowActions(ui::kNoItem);
    }
    if (IsChoice(command, IDC_ACTIONS)) Enable();
    if (IsClick(command, IDC_ADD)) Add();
    // Adding needs no selected action and is dealt with above; everything below works on the
    // selected row.
    if (selected() == ui::kNoItem) return;

    const bool doubleClicked = command.id == IDC_ACTIONS && command.notice == ui::Notice::DoubleClicked;
    // A double click does not pass through the button, so the button's state is tested here to
    // hold back actions that cannot be edited.
    if ((IsClick(command, IDC_EDIT) || doubleClicked) && Item(IDC_EDIT).enabled()) EditSelected();
    if (IsClick(command, IDC_DELETE)) Remove();
    if (IsClick(command, IDC_UP)) Move(-1);
    if (IsClick(command, IDC_DOWN)) Move(+1);
}

void ActionsPanel::Add() {
    const auto action = ViewDocEditAction(set_.window, StringLoad(kAddTitle), {});
    // The size before the insertion is the index of the new action, which ShowActions then
    // selects. An answer without a dictionary, such as a bare destination, is not added.
    const size_t end = actions().items.size();
    if (action && HasDict(*action) && ActionListInsert(actions(), end, *action)) ShowActions(static_cast<int32_t>(end));
}

void ActionsPanel::EditSelected() {
    const int32_t row = selected();
    const Action action = actions().items[row];
    const ActionHandlerProcs* handler = ViewActionHandlerFind(TypeOf(action));
    if (TypeOf(action) == key::JavaScript && handler->Edit) {
        // The script editor writes into the action it is given; the document gets the edit only on OK.
        const Action draft = Draft(action);
        handler->Edit(draft, set_.window);
        // An unchanged draft is dropped, and the list keeps the original action.
        if (!SameEntries(ModelActionGetObj(draft), ModelActionGetObj(action))) ActionListSetAt(actions(), row, draft);
        return ShowActions(row);
    }

    const auto edited = ViewDocEditAction(set_.window, StringLoad(kEditTitle), action);
    if (!edited) return;
    // An edit that comes back without a dictionary removes the action from the list; a cancelled
    // one has already returned and changes nothing.
    if (!HasDict(*edited)) return Remove();
    ActionListSetAt(actions(), row, *edited);
    ShowActions(row);
}

void ActionsPanel::Remove() {
    ActionListDelete(actions(), selected());
    ShowActions(ui::kNoItem);
}

void ActionsPanel::Move(int32_t step) {
    const int32_t row = selected();
    // The action has to be fetched before its row is deleted. Moving row 0 of three down leaves
    // two actions, and inserting at 1 puts it between them. Up and Down are enabled only where row
    // + step is a valid row.
    const Action action = ActionListGet(actions(), row);
    ActionListDelete(actions(), row);
    ActionListInsert(actions(), row + step, action);
    ShowActions(row + step);
}

}  // namespace folivo::forms
