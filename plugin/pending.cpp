// Functions whose owners are not written yet, each with the least behaviour that lets its callers run.
#include "plugin/pending.h"

#include "plugin/core/model/upcalls.h"
#include "plugin/exchange/fdf/errors.h"
#include "plugin/exchange/fdf/menu.h"
#include "plugin/fields/upcalls.h"
#include "plugin/script/upcalls.h"

namespace folivo::forms {

// exchange/automation/

void AutomationServerStart() {}
void AutomationServerStop() {}

}  // namespace folivo::forms
