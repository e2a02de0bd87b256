// Functions whose owners are not written yet, each with the least behaviour that lets its callers run.
#include "plugin/pending.h"

#include "plugin/core/model/upcalls.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/menu.h"
#include "plugin/exchange/upcalls.h"
#include "plugin/fields/upcalls.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {

// exchange/automation/

void AutomationServerStart() {}
void AutomationServerStop() {}

// authoring/dialogs/

bool SubmitFormSelectionsDialogRun(ViewDoc, SubmitSettings&) { return false; }
bool FieldSelectionDialogRun(ViewDoc, FieldChoice&) { return false; }

// authoring/properties/

bool PageActionsRun(ViewDoc, ModelPage) { return false; }
bool FieldPropertiesRun(ViewDoc, ModelAnnot, bool, bool, WidgetRecord&, ScriptsRecord&) { return false; }

// authoring/tools/

bool FormToolRegister() { return true; }
void FormToolTerminate() {}
bool GridInit() { return true; }
bool FieldSelectionInit() { return true; }
void FieldSelectionTerm() {}
void FormToolShowFrames(ViewDoc, bool) {}
bool FormToolIsActive(ViewDoc) { return false; }
int32_t FormToolGetTabOrderMode() { return kTabOrderOff; }
void FormToolSetTabOrderMode(int32_t) {}
int32_t FormToolGetTabOrderPage() { return -1; }
std::vector<ModelAnnot> FieldSelectionWidgets(ViewDoc) { return {}; }
bool FieldSelectionContains(ViewDoc, ModelAnnot) { return false; }
bool FieldSelectionIsAnchor(ViewDoc, ModelAnnot) { return false; }
void FieldSelectionSelectOnly(ViewDoc, ModelAnnot) {}
void FieldSelectionSetAnchor(ViewDoc, ModelAnnot) {}
void FieldSelectionAdd(ViewDoc, ModelAnnot) {}
void FieldSelectionRemove(ViewDoc, ModelAnnot) {}
void FieldSelectionDragMove(PageView, DevPoint) {}
void FieldsMenuAddCommands(Menu) {}
void GridDraw(PageView) {}
bool GridSnapIsOn(ViewDoc) { return false; }
DevRect GridTrackCorner(PageView, DevPoint, const DevRect& rect, ResizeHandle, const DevRect&) { return rect; }
DevRect GridSnapCorner(PageView, const DevRect& rect, ResizeHandle) { return rect; }

}  // namespace folivo::forms
