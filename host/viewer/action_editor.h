// The ids by which a stand-in operates the dialog of ViewDocEditAction.
#pragma once

#include <cstdint>

namespace folivo::host::action_editor {

inline constexpr int32_t kDialog = 30002;
/// A combo box of the names of the types.
inline constexpr int32_t kType = 10;
inline constexpr int32_t kInstructions = 11;
inline constexpr int32_t kFirstDescription = 12;
inline constexpr int32_t kSecondDescription = 13;
/// The button that calls the handler's Edit.
inline constexpr int32_t kEdit = 14;

}  // namespace folivo::host::action_editor
