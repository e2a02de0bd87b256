// The methods of `app` that have files of their own.
#pragma once

#include "plugin/script/engine/native.h"

namespace folivo::forms {

// app_menus.cpp

js::Value AppPopUpMenu(const js::Call& call);
void AppExecMenuItem(const js::Call& call);
void AppHideMenuItem(const js::Call& call);
void AppHideToolbarButton(const js::Call& call);

// app_timers.cpp

/// Listens for the closing of documents, which ends their timers.
void TimersInit();
js::Value AppSetTimeOut(const js::Call& call);
js::Value AppSetInterval(const js::Call& call);
/// For either kind of timer.
void AppClearTimeOut(const js::Call& call);

}  // namespace folivo::forms
