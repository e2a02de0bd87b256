/*
 * Runs the modal dialog in which the user picks an action's type and edits the action.
 * ActionEditor keeps one draft per type: the first holds the given action's entries, and the
 * others are made when their type is first shown. Choosing a type or pressing the edit button
 * refreshes the texts, which come from the type's handler. OK returns the draft of the chosen
 * type; any other end returns nothing.
 */
#include <unordered_map>

#include "host/resources/dialog_ids.h"
#include "host/support/language.h"
#include "host/viewer/actions.h"
#include "host/viewer/viewer.h"
#include "platform/ui/controls.h"

namespace folivo::host {
namespace {

using namespace dialogs::action_editor;

class ActionEditor {
public:
    ActionEditor(ViewDoc window, Action original) : window_(window), types_(ActionTypes()) {
        const Atom type = ModelActionGetSubtype(original);
        // Types that cannot be edited are dropped, except the action's own, which must be listed
        // for the user to keep it.
        std::erase_if(types_, [&](const ActionType& known) { return !known.procs.Edit && known.type != type; });
        // Without a type there is no first draft, and ListTypes finds none to select.
        if (!type) return;
        // A type without a handler is listed under its plain name with empty procs, so that its
        // draft can still be confirmed.
        if (!ViewActionHandlerFind(type)) types_.push_back({type, std::string{CoreAtomToString(type)}});
        // A new dictionary with the same entries: setting an entry in the draft leaves the
        // original dictionary alone, even if the user then cancels.
        drafts_[type] = {NewDict(doc(), Storage::Indirect, EntriesOf(original.object))};
    }

    std::optional<Action> Run(std::string_view title) {
        const auto start = [&](ui::Window dialog, ui::msg::Init) {
            dialog_ = dialog;
            dialog.SetText(HostToUtf8(title));
            // This comes before Describe, which reads the selection that it makes.
            ListTypes();
            Describe();
        };
        const auto command = [&](const ui::msg::Command& command) { return Obey(command); };
        const ModalScope modal;
        ui::RunDialog({IDD_ACTION_EDITOR, kText}, ui::Window{WinGetPlatformWindow(window_)}, ui::On(start, command));
        return result_;
    }

private:
    ObjDoc doc() const { return ModelDocGetObjDoc(ViewDocGetModelDoc(window_)); }
    ui::List typeList() const { return dialog_.item<ui::List>(IDC_TYPE); }
    // An item's data is its index in types_, so this holds whatever order the list shows.
    const ActionType& chosen() const { return types_.at(typeList().at(typeList().selected()).data); }

    void ListTypes() const {
        // When the list is filled, drafts_ holds at most the given action's type, so this ends as
        // that type's index or stays -1.
        int64_t present = -1;
        for (int64_t index = 0; index < std::ssize(types_); ++index) {
            typeList().Add({HostToUtf8(types_[index].uiName), index});
            if (drafts_.contains(types_[index].type)) present = index;
        }
        // A negative result becomes 0, the first item.
        typeList().Select(std::max(typeList().FindData(present), 0));
    }

    /// The action of the chosen type. Each type keeps its own, so that a look at another loses nothing.
    Action Draft() {
        const auto& [type, name, procs] = chosen();
        // A draft that exists is returned as it is, so Initialize runs once for a new draft and
        // not at all for the one copied from the given action.
        const auto [draft, isNew] = drafts_.try_emplace(type);
        if (isNew) {
            draft->second = {NewDict(doc(), Storage::Indirect, {{"S"_name, NewName(doc(), type)}})};
            if (procs.Initialize) procs.Initialize(draft->second, window_);
        }
        return draft->second;
    }

    std::string TextFrom(ActionHandlerProcs::TextProc getText) {
        // Asking for a text makes the draft if need be. A missing callback, or one that raises,
        // leaves the text empty and the dialog usable.
        return getText ? TryOr("", [&] { return HostToUtf8(getText(Draft())); }) : "";
    }

    void Describe() {
        const ActionHandlerProcs& procs = chosen().procs;
        dialog_.item(IDC_INSTRUCTIONS).SetText(TextFrom(procs.GetInstructions));
        dialog_.item(IDC_FIRST_DESCRIPTION).SetText(TextFrom(procs.GetFirstDescription));
        dialog_.item(IDC_SECOND_DESCRIPTION).SetText(TextFrom(procs.GetSecondDescription));
        const std::string label = TextFrom(procs.GetButtonText);
        dialog_.item(IDC_EDIT).SetText(label.empty() ? "&Edit..." : label);
        // Without GetButtonText the button has the default label and works. If the callback is
        // there but gives an empty text, the default label shows and the button is disabled.
        dialog_.item(IDC_EDIT).Enable(procs.Edit && (!label.empty() || !procs.GetButtonText));
    }

    bool Obey(const ui::msg::Command& command) {
        const bool clicked = command.notice == ui::Notice::Clicked;
        if (command.id == IDC_OK && clicked) {
            result_ = Draft();
            ui::EndDialog(dialog_, ui::kOk);
        } else if (command.id == IDC_EDIT && clicked) {
            Reporting([&] { chosen().procs.Edit(Draft(), window_); });
            // Edit may have changed what the handler's texts say about the draft.
            Describe();
        } else if (command.id == IDC_TYPE && command.notice == ui::Notice::SelectionChanged) {
            Describe();
        } else {
            return false;
        }
        return true;
    }

    const ViewDoc window_;
    std::vector<ActionType> types_;
    std::unordered_map<Atom, Action> drafts_;
    ui::Window dialog_;
    std::optional<Action> result_;
};

}  // namespace

std::optional<Action> ViewDocEditAction(ViewDoc window, std::string_view title, Action action) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    // Read before the editor is made, since its constructor can already add an object to the
    // document.
    const DocFlags before = ModelDocGetFlags(doc);
    const std::optional<Action> edited = ActionEditor{window, action}.Run(title);
    // The drafts were made as objects of the document, which marked it modified; nothing refers to them, so a cancelled
    // edit changed nothing, and the mark goes again.
    if (!edited && !before.has(DocFlag::Modified)) ModelDocClearFlags(doc, DocFlag::Modified);
    return edited;
}

}  // namespace folivo::host
