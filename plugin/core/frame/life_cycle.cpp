#include "plugin/core/frame/life_cycle.h"

#include <new>

#include "plugin/authoring/tools/form_tool.h"
#include "plugin/authoring/tools/grid.h"
#include "plugin/authoring/tools/selection_server.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/broadcast.h"
#include "plugin/core/base/plug_in.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/action_handlers.h"
#include "plugin/core/model/notifications.h"
#include "plugin/core/templates/templates.h"
#include "plugin/core/templates/templates_menu.h"
#include "plugin/exchange/automation/server.h"
#include "plugin/exchange/submit/web.h"
#include "plugin/fields/appearance/resource_fonts.h"
#include "plugin/fields/handler/widget_handler.h"
#include "plugin/fields/types/registration.h"
#include "plugin/script/layer.h"
#include "plugin/speech/cues/cues.h"
#include "sdk/tools.h"

namespace folivo::forms {
namespace {

bool gAutomationStarted = false;

/// A selected widget or an open editor must not outlive its document.
void SelectionCleanupOnClose(ModelDoc doc, void*) {
    for (const ViewDoc window : ViewListDocs()) {
        if (!ViewDocIsValid(window) || ViewDocGetModelDoc(window) != doc) continue;
        const Atom type = ViewDocGetSelectionType(window);
        if (type == key::Annotation || type == key::TextEditSelection) ViewDocClearSelection(window);
    }
}

}  // namespace

bool PlugInImportAndRegister() {
    Listen(notification::DocWillClose, Callback(SelectionCleanupOnClose));
    PagesTreeCleanupRegister();
    ExchangeTablesImport();
    TableRequest<ToolsTable>();
    return true;
}

bool PlugInInit() {
    AtomsInit();
    void* state = SupMemAlloc(sizeof(PlugInState));
    if (!state) return false;
    gPlugInState = new (state) PlugInState;
    if (!ResLibraryLoad()) return false;

    // The order matters: later steps find the Tools submenu by name, and listeners hear in the order of their steps.
    MenusInit();
    PageNotifyRegister();
    DRFontTableInit();
    ActionsRegisterHandlers();
    TemplatesMenuInit();
    gAutomationStarted = true;
    AutomationServerStart();
    FieldTypesRegisterAll();
    FormToolRegister();
    WidgetHandlerRegister();
    GridInit();
    if (!FieldSelectionInit()) return false;
    JSLayerInit();
    SpeechCuesInit();
    DocNotifyRegister();
    return WebInit();
}

bool PlugInUnload() {
    if (gAutomationStarted) AutomationServerStop();
    if (!gPlugInState) return true;
    PendingFilesCleanup();
    FieldSelectionTerm();
    BroadcastListsFree();
    SupMemFree(std::exchange(gPlugInState, nullptr));
    return true;
}

}  // namespace folivo::forms
