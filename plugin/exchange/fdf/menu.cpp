#include "plugin/exchange/fdf/menu.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/viewer.h"
#include "plugin/core/model/form_dict.h"
#include "plugin/script/upcalls.h"
#include "sdk/owned.h"

namespace folivo::forms {
namespace {

constexpr StringId kMenuFormData = IDS_FORM_DATA;

void MenuImportFDFExecute(void*) {
    const ViewDoc window = ViewGetActiveDoc();
    const std::string path = FormDataChooseImportFile(window);
    if (!path.empty()) FDFOpenAndImport(window, window ? ViewDocGetModelDoc(window) : nullptr, path);
}

void MenuExportFDFExecute(void*) {
    const ViewDoc window = ViewGetActiveDoc();
    const std::string path = FormDataChooseExportFile(window);
    if (path.empty()) return;
    const FDFExportParams params{.view = window,
                                 .doc = ViewDocGetModelDoc(window),
                                 .skipPasswords = true,
                                 .encoding = key::PDFDocEncoding,
                                 .relativeTo = path};
    const OwnedObjDoc fdf{FDFExportFields(params, nullptr)};
    SupFileClose(FDFSaveToFile(fdf, path));
}

bool MenuExportFDFEnabled(void*) {
    const ViewDoc window = ViewGetActiveDoc();
    return window && DocHasFormDict(ViewDocGetModelDoc(window));
}

}  // namespace

void FDFMenuRegister() {
    MenuAddItem(ViewMenubarGetMenu(ViewGetMenubar(), "Import"),
                {.name = "FoliForm:ImportFDF", .title = kMenuFormData, .execute = MenuImportFDFExecute});
    MenuAddItem(ViewMenubarGetMenu(ViewGetMenubar(), "Export"), {.name = "FoliForm:ExportFDF",
                                                                 .title = kMenuFormData,
                                                                 .execute = MenuExportFDFExecute,
                                                                 .isEnabled = MenuExportFDFEnabled});
}

}  // namespace folivo::forms
