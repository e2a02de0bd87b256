#include "plugin/fields/editor/edit_buffer.h"

#include <algorithm>

#include "plugin/core/base/strings.h"

namespace folivo::forms {
namespace {

std::string WithCrLf(std::string_view text) {
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool endsLine = text[at] == '\r' || text[at] == '\n';
        result.append(endsLine ? "\r\n" : text.substr(at, 1));
        if (text.substr(at, 2) == "\r\n") ++at;
    }
    return result;
}

}  // namespace

std::string EditBuffer::Get(ByteRange range) const {
    const int32_t start = std::clamp(range.start, 0, size());
    return bytes_.substr(start, std::clamp(range.end, start, size()) - start);
}

ui::TextRange EditBuffer::Replace(ByteRange range, std::string_view text) {
    const auto [start, end] = ToBytes(ToCharacters(range));
    const std::string inserted = WithCrLf(StrTerminated(text));
    bytes_.replace(start, end - start, inserted);
    FindCharacters();
    return ToCharacters({start, start + static_cast<int32_t>(inserted.size())});
}

ui::TextRange EditBuffer::ToCharacters(ByteRange range) const {
    const auto [start, end] = std::minmax({std::clamp(range.start, 0, size()), std::clamp(range.end, 0, size())});
    const auto first = static_cast<int32_t>(std::ranges::upper_bound(starts_, start) - starts_.begin() - 1);
    const auto last = static_cast<int32_t>(std::ranges::lower_bound(starts_, end) - starts_.begin());
    return {first, start == end ? first : last};
}

ByteRange EditBuffer::ToBytes(ui::TextRange range) const {
    const auto offset = [this](int32_t index) {
        return starts_[std::clamp<ptrdiff_t>(index, 0, std::ssize(starts_) - 1)];
    };
    return {offset(range.start), offset(range.end)};
}

ByteRange EditBuffer::CharacterBefore(int32_t offset) const {
    return offset > 0 ? ToBytes(ToCharacters({offset - 1, offset})) : ByteRange{-1, 0};
}

ByteRange EditBuffer::CharacterAfter(int32_t offset) const {
    return offset < size() ? ToBytes(ToCharacters({offset, offset + 1})) : ByteRange{size(), size() + 1};
}

void EditBuffer::FindCharacters() {
    const auto continues = [this](int32_t at) { return at < size() && Utf8IsContinuation(bytes_[at]); };
    starts_.clear();
    for (int32_t at = 0; at < size(); ++at) {
        starts_.push_back(at);
        if (bytes_[at] == '\r' && at + 1 < size() && bytes_[at + 1] == '\n') ++at;
        while (continues(at + 1)) ++at;
    }
    starts_.push_back(size());
}

}  // namespace folivo::forms
