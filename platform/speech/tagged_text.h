// Text with control tags in it: "\Pau=500\" (silence in milliseconds), "\Spd=190\" (words a minute),
// "\Vol=65535\", "\Pit=100\" and "\Chs=190\" (character scale). Two backslashes stand for one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace folivo::platform {

struct Tag {
    enum Kind { Pause, Rate, Volume, Pitch, CharacterScale };

    Kind kind;
    int32_t value;
    friend bool operator==(const Tag&, const Tag&) = default;
};

using TextOrTag = std::variant<std::string, Tag>;

/// The text that stands for a tag.
std::string TagText(Tag tag);

/// Takes tagged text apart. A backslash that begins no tag is text.
std::vector<TextOrTag> TaggedTextParse(std::string_view text);

}  // namespace folivo::platform
