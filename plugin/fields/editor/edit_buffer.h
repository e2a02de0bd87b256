#pragma once

#include "plugin/fields/editor/text_edit.h"

namespace folivo::forms {

/// An editor's text in UTF-8, held as bytes and seen as characters by the control that shows it. CR LF is one
/// character.
class EditBuffer {
public:
    int32_t size() const { return static_cast<int32_t>(bytes_.size()); }
    /// The range is cut to the text.
    std::string Get(ByteRange range) const;
    /// Any line end in `text` becomes CR LF. The range is put in order and widened to whole characters.
    /// Answers the characters that the new text has become.
    ui::TextRange Replace(ByteRange range, std::string_view text);

    /// In order, and widened to whole characters.
    ui::TextRange ToCharacters(ByteRange range) const;
    ByteRange ToBytes(ui::TextRange range) const;
    /// The character that ends at that offset; the byte before the text for 0.
    ByteRange CharacterBefore(int32_t offset) const;
    /// The character that begins at that offset; the byte after the text at its end.
    ByteRange CharacterAfter(int32_t offset) const;

private:
    void FindCharacters();

    std::string bytes_;
    /// The offset of each character, and then the size.
    std::vector<int32_t> starts_{0};
};

}  // namespace folivo::forms
