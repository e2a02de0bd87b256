// The start-up and shut-down steps whose owners are not written yet. An owner declares its step in a header of its
// own, and removes it here and in pending.cpp.
#pragma once

namespace folivo::forms {

void AutomationServerStart();
void AutomationServerStop();

}  // namespace folivo::forms
