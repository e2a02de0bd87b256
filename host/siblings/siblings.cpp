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
    // Ahead of the plug-ins' listeners, which may still tidy up after their downloads.
    Listen(notification::AppWillQuit, [](void*) { FetchCancelAll(); });
}

}  // namespace folivo::host
