#include "plugin/core/base/cursors.h"

#include <array>

#include "platform/ui/graphics.h"
#include "plugin/core/base/resources.h"

namespace folivo::forms {
namespace {

// Both in the order of CursorId.
constexpr int32_t kResources[] = {446, 442, 443, 440, 441, 468, 469, 466, 447, 445, 444};
constexpr HostCursor kHostCursors[] = {HostCursor::Wait, HostCursor::IBeam, HostCursor::Arrow,
                                       HostCursor::PointingHand};

}  // namespace

ViewCursor CursorGet(CursorId id) {
    // The viewer may show one after the plug-in's end, so they stay until the library goes.
    static std::array<std::optional<ui::Cursor>, std::size(kResources)> loaded;
    const auto index = static_cast<size_t>(id);
    if (index >= loaded.size()) return ViewGetCursor(kHostCursors[index - loaded.size()]);
    if (!loaded[index]) loaded[index] = ui::Cursor::FromData(ResourceFind("cursors", kResources[index]).value_or(""));
    return &*loaded[index];
}

}  // namespace folivo::forms
