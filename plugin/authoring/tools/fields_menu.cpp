/*
 * Builds the Fields submenu and carries out two of its commands, duplicating the selected fields
 * on other pages and switching the tab order mode. The commands take the active window afresh and
 * do not check it, so they depend on their enabling functions having agreed. The mode itself is
 * kept by the form tool and is only read and set from here.
 */
#include "plugin/authoring/tools/fields_menu.h"

#include "plugin/authoring/dialogs/page_range_dialog.h"
#include "plugin/authoring/tools/arrange.h"
#include "plugin/authoring/tools/field_selection.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/viewer.h"
#include "plugin/fields/handler/tab_order.h"
#include "plugin/fields/handler/widget_placement.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr StringId kFieldsTitle = IDS_FIELDS;
constexpr StringId kTabOrderTitle = IDS_SET_TAB_ORDER;
constexpr StringId kDuplicateTitle = IDS_DUPLICATE;

bool MenuTabOrderEnabled(void*) { return FormToolIsActive(ViewGetActiveDoc()); }

bool MenuTabOrderMarked(void*) { return FormToolGetTabOrderMode() != kTabOrderOff; }

void MenuTabOrderExecute(void* client) {
    const ViewDoc window = ViewGetActiveDoc();
    // The mode is a number. It begins at 0 when switched on, and every value but kTabOrderOff
    // counts as on.
    FormToolSetTabOrderMode(MenuTabOrderMarked(client) ? kTabOrderOff : 0);
    ViewDocClearSelection(window);
    ViewRedrawWidgets(ViewDocGetPageView(window), 0);
}

bool MenuDuplicateEnabled(void*) {
    const ViewDoc window = ViewGetActiveDoc();
    // The shown page is passed over in duplicating, so a document of one page would have no
    // target.
    return FormToolIsActive(window) && ModelDocGetPageCount(ViewDocGetModelDoc(window)) > 1 &&
           ViewDocGetSelectionType(window) == key::Fields;
}

void MenuDuplicateExecute(void*) {
    const ViewDoc window = ViewGetActiveDoc();
    const PageView view = ViewDocGetPageView(window);
    const std::optional<PageRange> range = LaunchPageRangeDialog(view);
    if (!range) return;

    const ModelDoc doc = ViewDocGetModelDoc(window);
    const int32_t shown = ViewPageViewGetPageNum(view);
    const AcquiredPage source{doc, shown};
    const FieldSelection selection = FieldSelectionOf(window);
    // The shown page counts as a step although nothing is copied to it. Three widgets on pages 2
    // to 5 make 4 * 3 = 12 steps.
    const Progress progress{(range->last - range->first + 1) * static_cast<int32_t>(selection.size())};
    int32_t done = 0;
    for (const ModelAnnot widget : selection.items()) {
        WidgetDuplicator duplicator{widget, source};
        for (int32_t page = range->first; page <= range->last; ++page) {
            if (page != shown) duplicator.DuplicateTo(AcquiredPage{doc, page});
            progress.SetValue(done++);
        }
        // Looked at only after a widget has been through the whole range, so none is left on a
        // part of it. Copies already made remain.
        if (progress.IsCancelled()) return;
    }
}

}  // namespace

void FieldsMenuAddCommands(Menu menu) {
    MenuAddItem(menu, {.name = "FoliForm:Duplicate",
                       .title = kDuplicateTitle,
                       .execute = MenuDuplicateExecute,
                       .isEnabled = MenuDuplicateEnabled});
    MenuAddItem(menu, {.name = "FoliForm:TabOrder",
                       .title = kTabOrderTitle,
                       .execute = MenuTabOrderExecute,
                       .isEnabled = MenuTabOrderEnabled,
                       .isMarked = MenuTabOrderMarked});
    MenuAddSeparator(menu);
    ArrangeMenusAdd(menu);
}

void FormToolAddMenus() {
    const Menu fields = ViewMenuCreate("FieldsSubmenu", "FoliForm:FieldsSubmenu");
    // Runs on leaving, when the menu has been attached as a submenu, and also if adding something
    // raises.
    const ScopeExit release{[&] { ViewMenuRelease(fields); }};
    FieldsMenuAddCommands(fields);
    MenuAddItem(ViewMenubarGetMenu(ViewGetMenubar(), "FoliForm:ToolsSubmenu"),
                {.name = "FoliForm:Fields", .title = kFieldsTitle, .submenu = fields}, /*position=*/0);
}

}  // namespace folivo::forms
