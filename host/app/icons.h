#pragma once

#include <QIcon>
#include <string_view>

namespace folivo::host {

/// The picture of one of the viewer's own buttons, sharp at any size; null for a name without one.
QIcon IconOf(std::string_view name);

/// Makes the application's style keep each standard icon that it makes, as every window's menu bar asks for one as
/// it is made. Call once, after the application and before any window.
void KeepStandardIcons();

}  // namespace folivo::host
