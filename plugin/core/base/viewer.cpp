#include "plugin/core/base/viewer.h"

#include "plugin/core/base/collect.h"

namespace folivo::forms {
namespace {

void AddItem(Menu menu, std::string_view title, const MenuItemSpec& spec, int32_t position) {
    const MenuItem item = ViewMenuItemCreate(title, spec.name, spec.submenu, spec.shortcut);
    const ScopeExit release{[&] { ViewMenuItemRelease(item); }};
    if (spec.execute) ViewMenuItemSetExecuteProc(item, Callback(spec.execute), spec.client);
    if (spec.isEnabled) ViewMenuItemSetEnabledProc(item, Callback(spec.isEnabled), spec.client);
    if (spec.isMarked) ViewMenuItemSetMarkedProc(item, Callback(spec.isMarked), spec.client);
    ViewMenuAddItem(menu, item, position);
}

}  // namespace

std::vector<ViewDoc> ViewListDocs() {
    return CollectVisits<ViewDoc, ViewDoc>([](auto visit, void* client) { ViewEnumDocs(visit, client); });
}

void MenuAddItem(Menu menu, const MenuItemSpec& item, int32_t position) {
    AddItem(menu, item.title ? StringLoad(*item.title) : "", item, position);
}

void MenuAddSeparator(Menu menu, int32_t position) { AddItem(menu, "-", {.name = "FoliForm:Separator"}, position); }

}  // namespace folivo::forms
