#include "plugin/authoring/dialogs/about_box.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/frame/life_cycle.h"

namespace folivo::forms {
namespace {

constexpr StringId kGuideTitle = IDS_FORMS_JAVASCRIPT_GUIDE;
constexpr StringId kGuideFile = IDS_FOLIJS_PDF;
constexpr StringId kAboutTitle = IDS_FOLIVO_FORMS_2;
constexpr StringId kToolsTitle = IDS_FORMS;

void MenuAboutExecute(void*) { AboutBoxRun(); }

void MenuFormsJSGuideExecute(void*) { ViewOpenHelpFile(StringLoad(kGuideFile)); }

}  // namespace

void MenusInit() {
    const Menubar bar = ViewGetMenubar();
    MenuAddItem(ViewMenuItemGetSubmenu(ViewMenubarGetItem(bar, "AboutExtensions")),
                {.name = "FoliForm:About", .title = kAboutTitle, .execute = MenuAboutExecute});

    const Menu help = ViewMenubarGetMenu(bar, "Help");
    const int32_t position = ViewMenuGetItemIndex(help, ViewMenubarGetItem(bar, "HelpTutorial")) + 2;
    MenuAddSeparator(help, position);
    MenuAddItem(help, {.name = "FoliForm:FormsJSGuide", .title = kGuideTitle, .execute = MenuFormsJSGuideExecute},
                position);

    const Menu submenu = ViewMenuCreate("FormsToolsSubmenu", "FoliForm:ToolsSubmenu");
    const ScopeExit release{[&] { ViewMenuRelease(submenu); }};
    MenuAddItem(ViewMenubarGetMenu(bar, "Tools"), {.name = "FoliForm:Tools", .title = kToolsTitle, .submenu = submenu},
                position);
}

}  // namespace folivo::forms
