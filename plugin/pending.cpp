// Functions whose owners are not written yet, each with the least behaviour that lets its callers run.
#include "plugin/pending.h"

#include "plugin/core/model/upcalls.h"
#include "plugin/fields/upcalls.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {

// core/model/

void ActionsRegisterHandlers() {}

// core/templates/

void PagesTreeCleanupRegister() {}
void TemplatesMenuInit() {}
int32_t TemplateCount(ModelDoc) { return 0; }
TextStr TemplateGetName(ModelDoc, int32_t) { return {}; }
bool TemplateSpawn(ModelDoc, ModelDoc, std::string_view, int32_t, SpawnFlags) { return false; }
void TemplateRenameFields(ModelDoc, std::string_view, int32_t, int32_t) {}

// exchange/automation/

void AutomationServerStart() {}
void AutomationServerStop() {}

// exchange/

void ExchangeTablesImport() {}
bool WebInit() { return true; }
void PendingFilesCleanup() {}
void BrowserDataSave(ViewDoc) {}
void BrowserDataRestore(ViewDoc) {}
ObjDoc FDFExportFieldArray(ModelDoc, ObjHandle, bool, bool, bool, bool, std::string_view) { Raise(kErrGeneral); }
ObjDoc FDFExportArgs(ModelDoc, ObjHandle, bool, bool, bool, bool, std::string_view, std::string_view) {
    Raise(kErrGeneral);
}
ObjDoc FDFExportByRecord(const FDFExportParams&) { Raise(kErrGeneral); }
void FormDataExportFieldArray(ModelDoc, ObjHandle, bool, bool, File) { Raise(kErrGeneral); }
bool FDFImportEntry(ModelDoc, ObjDoc) { Raise(kErrGeneral); }
ModelDoc FDFSpawnTemplatesEntry(ModelDoc, ObjDoc, bool) { return nullptr; }
void FormResetFields(ModelDoc, ObjHandle, bool) { Raise(kErrGeneral); }
ObjDoc FDFExportFields(const FDFExportParams&, ObjDoc) { Raise(kErrGeneral); }
ObjHandle FDFFieldListAllWithFlags(ObjDoc) { Raise(kErrGeneral); }
File FDFSaveToFile(ObjDoc, std::string_view) { Raise(kErrGeneral); }
void FDFOpenAndImport(ViewDoc, ModelDoc, std::string_view) { Raise(kErrGeneral); }
void FormDataExport(ModelDoc, ObjHandle, bool, bool, File, std::string_view) { Raise(kErrGeneral); }
std::string FormDataChooseExportFile(ViewDoc) { return {}; }
std::string FormDataChooseImportFile(ViewDoc) { return {}; }
std::string TempFileWithExt(char) { Raise(kErrGeneral); }
bool SubmitPostViaWeb(ViewDoc, std::string_view, File, std::string_view, std::string_view, std::optional<Modifiers>,
                      bool) {
    return false;
}
void SubmitPostInBrowser(ModelDoc, ObjHandle, File, std::string_view) { Raise(kErrGeneral); }

// authoring/properties/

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
