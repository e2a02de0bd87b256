#include "plugin/core/base/strings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace folivo::forms {
namespace {

constexpr size_t kWidestPlace = 1024;

size_t UnitSize(std::string_view text) { return StrIsMarked(text) ? 2 : 1; }

bool UnitIsSpace(std::string_view unit) { return (unit.size() == 1 || unit[0] == '\0') && CharIsSpace(unit.back()); }

unsigned char Small(unsigned char byte) {
    const bool capital = (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7);
    return capital ? byte + ('a' - 'A') : byte;
}

/// A byte's place in the collation, before accents and case count.
int BaseWeight(unsigned char byte) {
    constexpr std::string_view kUnaccented = "aaaaaaaceeeeiiiidnooooo ouuuuyty";  // from 0xE0 on
    constexpr int kDigits = 0x100, kLetters = 0x200;
    byte = Small(byte);
    if (byte >= 0xE0 && byte != 0xF7) byte = kUnaccented[byte - 0xE0];
    if (byte >= 'a' && byte <= 'z') return kLetters + byte;
    return byte >= '0' && byte <= '9' ? kDigits + byte : byte;
}

int SmallFirst(unsigned char byte) { return Small(byte) != byte; }

template <class Weight>
int CompareBy(std::string_view a, std::string_view b, Weight weight) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (const int difference = weight(a[i]) - weight(b[i])) return difference;
    }
    return (a.size() > b.size()) - (a.size() < b.size());
}

std::string SmallUnits(std::string_view marked) {
    std::string text{marked};
    for (size_t i = kUtf16Mark.size(); i + 1 < text.size(); i += 2) {
        if (text[i] == '\0' && text[i + 1] >= 'A' && text[i + 1] <= 'Z') text[i + 1] += 'a' - 'A';
    }
    return text;
}

std::string FormatPlace(char conversion, const FormatArgument& argument) {
    if (const auto* text = std::get_if<std::string_view>(&argument)) return std::string{conversion == 's' ? *text : ""};
    const int64_t number = std::get<int64_t>(argument);
    char digits[sizeof "ffffffff"];
    switch (conversion) {
        case 'd':
        case 'i': return std::to_string(number);
        case 'u': return std::to_string(static_cast<uint32_t>(number));
        case 'x': return {digits, std::to_chars(digits, std::end(digits), static_cast<uint32_t>(number), 16).ptr};
        case 'c': return {static_cast<char>(number)};
        default: return {};
    }
}

}  // namespace

size_t StrLength(std::string_view text) {
    if (!StrIsMarked(text)) return std::min(text.find('\0'), text.size());
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        if (text[i] == '\0' && text[i + 1] == '\0') return i;
    }
    return text.size();
}

int StrCompareNoCase(std::string_view a, std::string_view b) {
    if (StrIsMarked(a) && StrIsMarked(b)) return SmallUnits(a).compare(SmallUnits(b));
    const int order = CompareBy(a, b, BaseWeight);
    return order != 0 ? order : CompareBy(a, b, Small);
}

int StrCompare(std::string_view a, std::string_view b) {
    // The same bytes are the same in every weighing: no pass over them is needed.
    if (a == b) return 0;
    if (StrIsMarked(a) && StrIsMarked(b)) return a.compare(b);
    const int order = StrCompareNoCase(a, b);
    return order != 0 ? order : CompareBy(a, b, SmallFirst);
}

bool IsShiftJisPair(unsigned char lead, unsigned char trail) {
    return ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF)) &&
           ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC));
}

std::string StrTrim(std::string_view text) {
    const size_t unit = UnitSize(text);
    const std::string_view mark = StrIsMarked(text) ? kUtf16Mark : "";
    text = text.substr(mark.size(), (text.size() - mark.size()) / unit * unit);
    while (!text.empty() && UnitIsSpace(text.substr(0, unit))) text.remove_prefix(unit);
    while (!text.empty() && UnitIsSpace(text.substr(text.size() - unit))) text.remove_suffix(unit);
    return std::string{mark}.append(text);
}

std::string StrReplace(std::string_view text, std::string_view find, std::string_view replacement) {
    const size_t unit = UnitSize(text);
    std::string result;
    while (!text.empty()) {
        const bool matches = !find.empty() && text.starts_with(find);
        result += matches ? replacement : text.substr(0, unit);
        text.remove_prefix(matches ? find.size() : std::min(unit, text.size()));
    }
    return result;
}

int32_t StrToInt(std::string_view text) {
    const long long number = std::strtoll(std::string{text}.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(number, INT32_MIN, INT32_MAX));
}

std::string StrNextToken(std::string_view& line, bool keepEscapes) {
    const auto take = [&] { return std::exchange(line, line.substr(1)).front(); };
    while (!line.empty() && CharIsSpace(line.front())) take();

    std::string token;
    for (bool quoted = false; !line.empty();) {
        const char c = take();
        if (c == ',' && !quoted) break;
        if (c == '"') {
            quoted = !quoted;
        } else if (c != '\\') {
            token += c;
        } else if (keepEscapes && !line.starts_with(',')) {
            token += c;
            if (!line.empty()) token += take();
        } else if (!line.empty()) {
            const char escaped = take();
            token += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
        }
    }
    while (!token.empty() && CharIsSpace(token.back())) token.pop_back();
    return token;
}

std::optional<std::string_view> StrBetween(std::string_view& text, std::string_view start, std::string_view end) {
    const size_t opening = text.find(start);
    if (opening == text.npos) return std::nullopt;
    text.remove_prefix(opening + start.size());
    const std::string_view between = text.substr(0, end.empty() ? text.npos : text.find(end));
    text.remove_prefix(std::min(between.size() + end.size(), text.size()));
    return between;
}

std::string StrFormat(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    const FormatArgument* next = arguments.begin();
    while (!format.empty()) {
        result += *StrBetween(format, "", "%");
        const size_t letter = format.find_first_not_of("-0123456789.l");
        if (letter == format.npos) break;
        const std::string_view place = format.substr(0, letter + 1);
        format.remove_prefix(place.size());
        if (place.back() == '%') {
            result += '%';
        } else if (next != arguments.end()) {
            std::string text = FormatPlace(place.back(), *next++);
            if (const size_t point = place.find('.'); point != place.npos && place.back() == 's')
                text = text.substr(0, StrToInt(place.substr(point + 1)));
            const size_t width = std::min<size_t>(std::abs(int64_t{StrToInt(place)}), kWidestPlace);
            const std::string padding(width - std::min(width, text.size()), place.starts_with('0') ? '0' : ' ');
            result += place.starts_with('-') ? text + padding : padding + text;
        }
    }
    return result;
}

}  // namespace folivo::forms
