/*
 * Builds the right-click menu for selected form fields once and hands out the same menu from then
 * on. As it outlives any one selection, the callbacks here keep no state and look up the active
 * window or the viewer's menu item each time they are asked. The Edit items take both their
 * enabled state and their action from viewer items named in a table.
 */
#include "plugin/fields/handler/context_menu.h"

#include "plugin/core/base/viewer.h"
#include "plugin/core/model/permissions.h"
#include "plugin/fields/upcalls.h"

namespace folivo::forms {
namespace {

constexpr StringId kEditTitle = IDS_EDIT_3;
constexpr StringId kPropertiesTitle = IDS_PROPERTIES;

/// An item that stands for one of the viewer's own.
struct EditCommand {
    std::string_view name;
    StringId title;
    std::string_view viewerItem;
    bool separatorBefore = false;
};

constexpr EditCommand kEditCommands[] = {
    {"FoliForm:Cut", IDS_CUT, "Cut"},
    {"FoliForm:Copy", IDS_COPY, "Copy"},
    {"FoliForm:Paste", IDS_PASTE, "Paste"},
    {"FoliForm:Delete", IDS_DELETE, "Clear"},
    {"FoliForm:SelectAll", IDS_SELECT_ALL, "SelectAll", true},
};

// The menu items keep this pointer, which stays valid because the table has static storage. The
// callbacks cast it back to const and only read it.
void* ClientData(const EditCommand& command) { return const_cast<EditCommand*>(&command); }

MenuItem ViewerItem(void* client) {
    return ViewMenubarGetItem(ViewGetMenubar(), static_cast<const EditCommand*>(client)->viewerItem);
}

bool EditSubmenuEnabled(void* client) {
    const MenuItem item = ViewerItem(client);
    // A viewer item that is not found leaves this one disabled.
    return item && ViewMenuItemIsEnabled(item);
}

void EditSubmenuExecute(void* client) {
    // Asked again, as the state may have changed since the menu was shown. This also rules out a
    // null item.
    if (EditSubmenuEnabled(client)) ViewMenuItemExecute(ViewerItem(client));
}

bool FieldsMenuPropertiesEnabled(void*) {
    const ViewDoc window = ViewGetActiveDoc();
    if (!window || ViewDocIsExternal(window) || ViewDocGetSelectionType(window) != key::Fields) return false;
    const SelectionServerProcs* server = ViewGetSelectionServer(key::Fields);
    // The selection server for fields has the last word on whether this selection has properties.
    // Its callback is optional, so it is tested before the call.
    return DocFormsEditable(ViewDocGetModelDoc(window)) && server && server->CanShowProperties &&
           server->CanShowProperties(window, ViewDocGetSelection(window));
}

void FieldsMenuPropertiesExecute(void* client) {
    if (FieldsMenuPropertiesEnabled(client)) ViewDocShowSelectionProperties(ViewGetActiveDoc());
}

void AddEditSubmenu(Menu menu) {
    const Menu edit = ViewMenuCreate("EditSubmenu", "FoliForm:EditSubmenu");
    // Ends this function's own hold on the submenu on every way out, also when adding an item
    // raises.
    const ScopeExit release{[&] { ViewMenuRelease(edit); }};
    for (const EditCommand& command : kEditCommands) {
        if (command.separatorBefore) MenuAddSeparator(edit);
        MenuAddItem(edit, {.name = command.name,
                           .title = command.title,
                           .execute = EditSubmenuExecute,
                           .isEnabled = EditSubmenuEnabled,
                           .client = ClientData(command)});
    }
    // The submenu's entry has the first command as its client, so it is enabled when the viewer's
    // Cut item is. Reordering the table would change that.
    MenuAddItem(menu, {.name = "FoliForm:Edit",
                       .title = kEditTitle,
                       .isEnabled = EditSubmenuEnabled,
                       .submenu = edit,
                       .client = ClientData(kEditCommands[0])});
}

Menu FieldsMenuBuild() {
    const Menu menu = ViewMenuCreate("FieldsRightClickMenu", "FoliForm:FieldsRightClickMenu");
    // Runs only if a later step raises; otherwise the menu passes to the caller.
    const OnFailure release{[&] { ViewMenuRelease(menu); }};
    AddEditSubmenu(menu);
    MenuAddSeparator(menu);
    FieldsMenuAddCommands(menu);
    MenuAddSeparator(menu);
    MenuAddItem(menu, {.name = "FoliForm:Properties",
                       .title = kPropertiesTitle,
                       .execute = FieldsMenuPropertiesExecute,
                       .isEnabled = FieldsMenuPropertiesEnabled});
    return menu;
}

}  // namespace

Menu FieldsMenu() {
    // Built at the first call. Should building raise, the next call tries again.
    static const Menu menu = FieldsMenuBuild();
    return menu;
}

}  // namespace folivo::forms
