#include "host/siblings/siblings.h"

#include "host/siblings/fetch.h"
#include "host/siblings/tools.h"
#include "host/siblings/web.h"
#include "host/support/tables.h"
#include "sdk/viewer.h"

namespace folivo::host {

void ServeSiblings() {
    TableServe<ToolsTable>(VisitToolsTable);
    TableServe<InternetTable>(VisitInternetTable);
    TableServe<WebCaptureTable>(VisitWebCaptureTable);
    TableServe<LinkTable>(VisitLinkTable);
    TableServe<MailTable>(VisitMailTable);
    // Listening before any plug-in does stops every download ahead of the plug-ins' own listeners, which may then tidy
    // up after theirs.
    Listen(notification::AppWillQuit, [](void*) { FetchCancelAll(); });
}

}  // namespace folivo::host
