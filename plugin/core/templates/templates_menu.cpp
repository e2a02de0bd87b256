#include "plugin/core/templates/templates_menu.h"

#include <algorithm>

#include "platform/ui/desktop.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/cursors.h"
#include "plugin/core/base/message_box.h"
#include "plugin/core/base/objects.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/view_helpers.h"
#include "plugin/core/templates/spawn.h"
#include "plugin/core/templates/templates.h"
#include "sdk/viewer_scopes.h"

namespace folivo::forms {
namespace {

constexpr StringId kMenuTitle = IDS_PAGE_TEMPLATES;
constexpr StringId kDialogTitle = IDS_DOCUMENT_TEMPLATES;
constexpr StringId kDialogHelp = IDS_CLICK_AREA_LEFT_TEMPLATE;
constexpr StringId kAskCreate = IDS_CREATE_NEW_TEMPLATE_USING;
constexpr StringId kAskRename = IDS_CHANGE_TEMPLATE_NAME_CURRENT;
constexpr StringId kAskChange = IDS_CHANGE_TEMPLATE_LOOK_LIKE;
constexpr StringId kAskDelete = IDS_DELETE_THIS_TEMPLATE;
constexpr StringId kMsgNotRoman = IDS_YOUR_NAME_MUST_CONTAIN;

bool UserAgrees(StringId question) {
    return ViewGetPref(folivo::Pref::SkipWarnings) ||
           MsgBoxId(ui::Icon::Question, ui::Buttons::YesNo, question) == ui::Answer::Yes;
}

ModelPage CurrentPage(ViewDoc window) { return ViewPageViewGetPage(ViewDocGetPageView(window)); }

/// Gives the page `name` in place of the name that it had, so that the page stands in the names once.
void NamePage(ModelPage page, std::string_view name) {
    const ModelDoc doc = ModelPageGetDoc(page);
    if (const auto former = TemplatePageName(page)) TemplateTreeRemove(doc, key::Pages, *former);
    TemplateTreePut(doc, key::Pages, name, ModelPageGetObj(page));
}

bool TemplatesListAdd(ViewDoc window, std::string_view name) {
    if (AppLanguageIsJapanese() && std::ranges::any_of(name, [](unsigned char byte) { return byte >= 0x7F; })) {
        MsgBoxId(ui::Icon::Stop, ui::Buttons::Ok, kMsgNotRoman);
        return false;
    }
    if (!UserAgrees(TemplatePageName(CurrentPage(window)) ? kAskRename : kAskCreate)) return false;
    NamePage(CurrentPage(window), name);
    return true;
}

bool TemplatesListChange(ViewDoc window, std::string_view name) {
    const ModelDoc doc = ViewDocGetModelDoc(window);
    if (!UserAgrees(kAskChange)) return false;
    if (const auto found = TemplateLookup(doc, name); !found || !found->visible)
        TemplateTreeRemove(doc, key::Templates, name);
    NamePage(CurrentPage(window), name);
    return true;
}

bool TemplatesListDelete(ModelDoc doc, std::string_view name) {
    // A visible template only loses its name, so there is nothing to ask.
    const Atom tree = ObjIsNull(TemplateTreeGet(doc, key::Pages, name)) ? key::Templates : key::Pages;
    if (tree == key::Templates && !UserAgrees(kAskDelete)) return false;
    if (ObjIsNull(TemplateTreeGet(doc, tree, name))) {
        ui::Beep(ui::BeepKind::Error);
        return false;
    }
    TemplateTreeRemove(doc, tree, name);
    return true;
}

void TemplatesListGoto(ViewDoc window, std::string_view name) {
    const std::optional<Template> found = TemplateLookup(ViewDocGetModelDoc(window), name);
    if (!found) return;
    if (!found->visible) return ui::Beep(ui::BeepKind::Error);
    ViewPageViewGoToPage(ViewDocGetPageView(window), ModelPageNumFromObj(found->dict));
}

bool TemplatesListShowHide(ModelDoc doc, std::string_view name, bool visible) {
    const CursorScope busy{CursorGet(CursorId::Wait)};
    return visible ? TemplateShow(doc, name) : TemplateHide(doc, name);
}

void MenuTemplateExecute(void*) {
    if (!MenuTemplateEnabled()) return;
    const ViewDoc window = ViewGetActiveDoc();
    const ModelDoc doc = ViewDocGetModelDoc(window);
    ViewDocClearSelection(window);
    LaunchListDialog({
        .title = kDialogTitle,
        .description = kDialogHelp,
        .names = [=] { return TemplateNames(doc); },
        .add = [=](std::string_view name) { return TemplatesListAdd(window, name); },
        .edit = [=](std::string_view name) { return TemplatesListChange(window, name); },
        .remove = [=](std::string_view name) { return TemplatesListDelete(doc, name); },
        .goTo = [=](std::string_view name) { TemplatesListGoto(window, name); },
        .isVisible = [=](std::string_view name) { return !ObjIsNull(TemplateTreeGet(doc, key::Pages, name)); },
        .toggle = [=](std::string_view name, bool visible) { return TemplatesListShowHide(doc, name, visible); },
    });
}

}  // namespace

void TemplatesMenuInit() {
    const Menu menu = ViewMenubarGetMenu(ViewGetMenubar(), "FoliForm:ToolsSubmenu");
    if (menu) MenuAddItem(menu, {"FoliForm:Template", kMenuTitle, MenuTemplateExecute, MenuTemplateEnabled});
}

}  // namespace folivo::forms
