// The captions and icons in a button's /MK.
#pragma once

#include <string_view>

#include "plugin/core/model/widget_record.h"

namespace folivo::forms {

/// A check mark: its ZapfDingbats character, and the name by which scripts know it.
struct CheckStyle {
    std::string_view caption;
    std::string_view name;
};
inline constexpr CheckStyle kCheckMark{"4", "check"};
inline constexpr CheckStyle kCircleMark{"l", "circle"};
/// A style's number is its index.
inline constexpr CheckStyle kCheckStyles[] = {kCheckMark,  {"8", "cross"}, {"u", "diamond"},
                                              kCircleMark, {"H", "star"},  {"n", "square"}};

// `face` is one of ButtonProps::Face. For any other number these read nothing and write nothing.

/// As the file has it; empty when there is none.
TextStr ButtonGetCaption(ModelAnnot widget, int32_t face);
/// Stores the text's bytes as they are. No bytes remove the caption.
void ButtonSetCaption(ModelAnnot widget, const TextStr& caption, int32_t face);
ObjHandle ButtonGetIcon(ModelAnnot widget, int32_t face);
/// The null object removes the icon.
void ButtonSetIcon(ModelAnnot widget, ObjHandle icon, int32_t face);

/// /TP; 0 when there is none.
int32_t ButtonGetTextPosition(ModelAnnot widget);
void ButtonSetTextPosition(ModelAnnot widget, int32_t position);

}  // namespace folivo::forms
