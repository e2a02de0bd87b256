// An owner-drawn list box: its items have a picture before the text, or a colour of their own.
#pragma once

#include "platform/ui/controls.h"

namespace folivo::forms {

/// A bitmap of equal cells side by side.
struct PictureStrip {
    /// 0 for a list of texts only.
    int32_t bitmap = 0;
    int32_t cellCount = 1;
};
/// Nothing, and a filled circle.
inline constexpr PictureStrip kMarkStrip{426, 2};
/// Nothing, an empty box, and a box with an eye.
inline constexpr PictureStrip kEyeStrip{428, 3};

struct ItemCell {
    int32_t cell = 0;
    /// It stays when the item is selected.
    std::optional<ui::Color> textColor;
};

struct ListClick {
    /// ui::kNoItem for the space bar without a selection.
    int32_t index;
    int64_t data;
    bool doubleClick = false;
    /// The space bar counts as a click on the picture.
    bool onPicture = false;
};

/// Both procedures are optional.
struct PictureList {
    PictureStrip strip;
    std::function<ItemCell(int32_t index, int64_t data)> cellOf;
    /// Also told of a selection made with the arrow keys.
    std::function<void(const ListClick&)> click;
};

/// The dialog need forward nothing, and still hears the list's commands. Typed letters select nothing. A second call
/// changes nothing. False when the bitmap is missing.
bool ODLBSubclass(ui::List list, PictureList look);

}  // namespace folivo::forms
