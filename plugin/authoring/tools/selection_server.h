// The viewer's server for selections of the type "Fields".
#pragma once

namespace folivo::forms {

bool FieldSelectionInit();
void FieldSelectionTerm();

}  // namespace folivo::forms
