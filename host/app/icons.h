#pragma once

#include <QIcon>
#include <string_view>

namespace folivo::host {

/// The picture of one of the viewer's own buttons, sharp at any size; null for a name without one.
QIcon IconOf(std::string_view name);

/// Gives the application the style that it had, keeping each standard icon that it makes, as every window's menu bar
/// asks for one as it is made, and drawing scroll bars and sliders of the same colours with one palette, whose pictures
/// the style then finds again. Call once, after the application and before any window.
void UseViewerStyle();

}  // namespace folivo::host
