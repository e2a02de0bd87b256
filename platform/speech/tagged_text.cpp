/*
 * Splits tagged text into runs of plain text and tags, and writes tags back as text. The parser
 * tries for a tag at each position and otherwise moves one character into the current run, so
 * "Hi\Pau=500\you" gives "Hi", a pause of 500 and "you".
 */
#include "platform/speech/tagged_text.h"

#include <charconv>
#include <optional>

namespace folivo::platform {
namespace {

/// In the order of Tag::Kind.
constexpr std::string_view kOpenings[] = {"\\Pau=", "\\Spd=", "\\Vol=", "\\Pit=", "\\Chs="};

/// Takes a tag off the front of `text`, when one is there.
std::optional<Tag> TakeTag(std::string_view& text) {
    for (size_t kind = 0; kind < std::size(kOpenings); ++kind) {
        if (!text.starts_with(kOpenings[kind])) continue;
        int32_t value = 0;
        const auto [end, error] = std::from_chars(text.begin() + kOpenings[kind].size(), text.end(), value);
        // A missing or overflowing number, or one without its closing backslash, leaves `text`
        // untouched, to be read as plain text.
        if (error != std::errc{} || end == text.end() || *end != '\\') break;
        text = {end + 1, text.end()};
        return Tag{static_cast<Tag::Kind>(kind), value};
    }
    return std::nullopt;
}

}  // namespace

std::string TagText(Tag tag) { return std::string{kOpenings[tag.kind]} + std::to_string(tag.value) + '\\'; }

std::vector<TextOrTag> TaggedTextParse(std::string_view text) {
    std::vector<TextOrTag> pieces;
    while (!text.empty()) {
        if (const auto tag = TakeTag(text)) {
            pieces.emplace_back(*tag);
            continue;
        }
        // A new piece starts as an empty string, the variant's first alternative.
        if (pieces.empty() || std::holds_alternative<Tag>(pieces.back())) pieces.emplace_back();
        std::get<std::string>(pieces.back()) += text.front();
        // Skipping both backslashes of a pair keeps the second from opening a tag.
        text.remove_prefix(text.starts_with("\\\\") ? 2 : 1);
    }
    return pieces;
}

}  // namespace folivo::platform
