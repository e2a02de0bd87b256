#include "plugin/exchange/submit/web.h"

#include "plugin/core/base/atoms.h"
#include "plugin/exchange/fdf/download_source.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/menu.h"
#include "plugin/exchange/fdf/network_docs.h"
#include "plugin/exchange/fdf/pending_files.h"
#include "plugin/exchange/submit/browser_data.h"
#include "plugin/exchange/submit/browser_reply.h"
#include "plugin/exchange/submit/download.h"
#include "plugin/exchange/submit/form_actions.h"
#include "plugin/exchange/submit/open_fdf.h"
#include "sdk/internet.h"
#include "sdk/link.h"
#include "sdk/mail.h"
#include "sdk/viewer.h"

namespace folivo::forms {
namespace {

constexpr std::string_view kUserAgent = "Mozilla/3.0 (compatible; Folivo Forms)";

void WebTerminate(void*) {
    if (!InternetTable::IsPresent()) return;
    InetUserAgentRemove(gUserAgent);
    InetStop();
    InternetTable::entries = nullptr;
}

void FormActionsRegister() {
    if (LinkTable::IsPresent()) SubmitActionRegister();
    ResetActionRegister();
    ImportActionRegister();
    if (LinkTable::IsPresent())
        ViewRegisterDataHandler(gExtensionId, key::FDF, {.Handle = Callback(BrowserFdfDataHandler)});
    OpenFileFdfHookInstall();
    Listen(notification::AppWillQuit, Callback(WebTerminate));
}

}  // namespace

void ExchangeTablesImport() {
    if (TableRequest<InternetTable>()) TableRequest<WebCaptureTable>();
    TableRequest<LinkTable>();
    TableRequest<MailTable>();
}

bool WebInit() {
    FDFMenuRegister();
    FormActionsRegister();
    if (InternetTable::IsPresent() && SupTableIsValid(InternetTable::entries) && InetStart() == 0) {
        gUserAgent = InetUserAgentAdd(kUserAgent, "*/*");
        if (gUserAgent < 0) return false;
    } else {
        InternetTable::entries = WebCaptureTable::entries = nullptr;
    }
    if (WebCaptureTable::IsPresent()) FdfDownloadRegister();
    FDFRegisterErrors();
    return true;
}

void PendingFilesCleanup() {
    FdfDownloadFreeAll();
    BrowserDataFreeAll();
    PendingFileListFree();
    NetworkFilesFreeAll();
}

}  // namespace folivo::forms
