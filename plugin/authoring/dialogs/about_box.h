#pragma once

namespace folivo::forms {

void AboutBoxRun();

}  // namespace folivo::forms
