// What crosses the tables of the platform's window layer. Whoever looks inside includes platform/ui/.
#pragma once

#include "sdk/handle.h"

namespace folivo {

namespace ui {
class Canvas;
struct Cursor;
struct Image;
struct WindowTag;
}  // namespace ui

/// `ui::Window{handle}` is the window, and `window.handle()` the way back.
using PlatformWindow = Handle<ui::WindowTag>;

}  // namespace folivo
