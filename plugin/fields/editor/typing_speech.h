// What is spoken while the user types. Texts are host-encoded.
#pragma once

#include <string_view>

namespace folivo::forms {

/// Text that the caret passes.
void SpeakAtCaret(std::string_view text);
/// A typed character; for a blank that ends a word of `before`, that word, and louder.
void SpeakTyped(std::string_view typed, std::string_view before);
void SpeakDeleted(std::string_view text);

}  // namespace folivo::forms
