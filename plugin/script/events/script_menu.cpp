/*
 * Adds the script commands to the Forms submenu and carries them out. A static table pairs each
 * item with its action and, where it has them, its tests for being enabled and checked. The
 * actions look up the active document when they are chosen, so no document is remembered between
 * commands.
 */
#include "plugin/script/events/script_menu.h"

#include "plugin/core/base/viewer.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/script/context/console.h"
#include "plugin/script/events/calculation.h"
#include "plugin/script/events/doc_scripts.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {
namespace {

constexpr StringId kScriptsTitle = IDS_JAVASCRIPT_FUNCTIONS;
constexpr StringId kScriptsDescription = IDS_USE_DIALOG_MANAGE_DOCUMENT;

void MenuScriptsExecute(void*) {
    // Repeats the item's own test, so the command does nothing where the form may not be edited,
    // even if it is executed by another way than the menu.
    if (!MenuTemplateEnabled()) return;
    const ViewDoc window = ViewGetActiveDoc();
    const ModelDoc doc = ViewDocGetModelDoc(window);
    LaunchListDialog({
        .title = kScriptsTitle,
        .description = kScriptsDescription,
        .names = [doc] { return DocScriptNames(doc); },
        .add = [doc](std::string_view name) { return DocScriptNew(doc, name); },
        .edit = [doc](std::string_view name) { return DocScriptEdit(doc, name); },
        .remove =
            [doc](std::string_view name) {
                // The dialog wants an answer from this callback, and deleting reports none, so it
                // is true each time.
                DocScriptDelete(doc, name);
                return true;
            },
        .select =
            [doc](std::string_view name, bool doubleClicked) {
                // A single click only selects.
                if (doubleClicked) DocScriptEdit(doc, name);
            },
    });
    // Runs once, after the dialog has returned, rather than after each single edit.
    DocScriptsReload(window);
}

void MenuAutoCalcExecute(void*) {
    // The setting changes before the recalculation, which therefore works under the new one.
    // Without an active document only the setting changes.
    AppSetAutoCalc(!AppGetAutoCalc());
    if (const ViewDoc window = ViewGetActiveDoc()) FormRecalculate(ViewDocGetModelDoc(window));
}

// The members after the action are the enabling test and the check mark. The console item gives
// neither, since it needs no document.
constexpr MenuItemSpec kItems[] = {
    {"FoliForm:Scripts", IDS_DOCUMENT_JAVASCRIPTS, MenuScriptsExecute, MenuTemplateEnabled},
    {"FoliForm:JSConsole", IDS_JAVASCRIPT_CONSOLE, [](void*) { ConsoleOpen(); }},
    {"FoliForm:CalcOrder", IDS_SET_FIELD_CALCULATION_ORDER, MenuCalcOrderExecute, MenuCalcOrderEnabled},
    {"FoliForm:AutoCalc", IDS_AUTO_CALCULATE_FIELD_VALUES, MenuAutoCalcExecute, MenuCalcOrderEnabled,
     [](void*) { return AppGetAutoCalc(); }},
};

}  // namespace

void JSMenuRegister() {
    const Menu menu = ViewMenubarGetMenu(ViewGetMenubar(), "FoliForm:ToolsSubmenu");
    // Without the submenu nothing is added, not even the separator.
    if (!menu) return;
    MenuAddSeparator(menu);
    for (const MenuItemSpec& item : kItems) MenuAddItem(menu, item);
}

bool MenuCalcOrderEnabled(void*) {
    // The order matters: the active document is asked for its calculation order only once the
    // first test has passed.
    return MenuTemplateEnabled() && CalcOrderGet(ViewDocGetModelDoc(ViewGetActiveDoc())).size() > 0;
}

}  // namespace folivo::forms
