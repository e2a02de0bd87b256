#include "host/siblings/siblings.h"

#include "host/siblings/tools.h"
#include "host/support/tables.h"

namespace folivo::host {

void ServeSiblings() { TableServe<ToolsTable>(VisitToolsTable); }

}  // namespace folivo::host
