#pragma once

#include <cstdint>

namespace folivo::host {

/// Of a document's window, in pixels. By default there is room for a whole page of Letter or A4 at one pixel per
/// point.
struct WindowSize {
    int32_t width = 960, height = 1000;
};

}  // namespace folivo::host
