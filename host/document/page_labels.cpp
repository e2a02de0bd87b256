// What pages are called: the catalog's PageLabels.
#include <charconv>
#include <map>
#include <optional>

#include "host/document/document.h"
#include "host/support/addresses.h"
#include "sdk/text_str.h"

namespace folivo::host {
namespace {

/// Numerals and letters grow with the number, so a greater one is written in digits.
constexpr int64_t kMostSpelled = 9999;

/// The label dictionaries by their first page.
using Ranges = std::map<int32_t, ObjHandle>;

Ranges ReadRanges(ModelDoc doc) {
    Ranges ranges;
    const ObjHandle tree = Lookup(Document::From(doc).store().Root(), "PageLabels"_name);
    for (const auto& [first, range] : TreeEntries(tree, "Nums"_name)) {
        if (IsA(first, ObjType::Integer)) ranges[ObjGetInteger(first)] = range;
    }
    return ranges;
}

std::string Roman(int64_t number) {
    constexpr std::pair<int, std::string_view> kNumerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    std::string text;
    for (const auto& [worth, numeral] : kNumerals) {
        for (; number >= worth; number -= worth) text += numeral;
    }
    return text;
}

/// A to Z, then AA to ZZ, and so on.
std::string Letters(int64_t number) {
    constexpr int kLetters = 26;
    return std::string((number - 1) / kLetters + 1, static_cast<char>('A' + (number - 1) % kLetters));
}

std::string Spell(int64_t number, std::string_view style) {
    if (style.empty()) return {};
    if (number > kMostSpelled) return std::to_string(number);
    if (style == "R") return Roman(number);
    if (style == "A") return Letters(number);
    if (style == "r") return AsciiLower(Roman(number));
    if (style == "a") return AsciiLower(Letters(number));
    return std::to_string(number);
}

HostText PrefixOf(ObjHandle range) {
    const ObjHandle prefix = Lookup(range, "P"_name);
    const std::string_view text = IsA(prefix, ObjType::String) ? ObjGetString(prefix) : "";
    return text.starts_with(kUtf16Mark) ? ModelTextUnicodeToHost(text) : ModelTextPdfToHost(text);
}

/// What a range's labels are made of, read from its dictionary once for all of its pages.
struct Numbering {
    int32_t first = 0;
    HostText prefix;
    std::string style;
    int64_t start = 1;
};

Numbering NumberingOf(int32_t first, ObjHandle range) {
    const ObjHandle start = Lookup(range, "St"_name);
    return {.first = first,
            .prefix = PrefixOf(range),
            .style = std::string{CoreAtomToString(NameOf(Lookup(range, "S"_name)))},
            .start = NumberOf(start) ? std::max(ObjGetInteger(start), 1) : 1};
}

/// The label of a page of the range, or of a page before every range for none.
HostText LabelOf(const Numbering* numbering, int32_t index) {
    HostText label;
    if (numbering) {
        label = numbering->prefix;
        label.append(Spell(numbering->start + index - numbering->first, numbering->style));
    }
    return label.empty() ? HostText{std::to_string(index + 1)} : label;
}

}  // namespace

HostText ModelDocGetPageLabel(ModelDoc doc, int32_t index) {
    if (index < 0 || index >= ModelDocGetPageCount(doc)) Raise(kErrBadArgument);
    const Ranges ranges = ReadRanges(doc);
    const auto next = ranges.upper_bound(index);
    if (next == ranges.begin()) return LabelOf(nullptr, index);
    const Numbering numbering = NumberingOf(std::prev(next)->first, std::prev(next)->second);
    return LabelOf(&numbering, index);
}

int32_t ModelDocFindPageLabel(ModelDoc doc, std::string_view label) {
    const int32_t count = ModelDocGetPageCount(doc);
    const Ranges ranges = ReadRanges(doc);
    // Range by range, each read once, rather than each page's range again for every page.
    std::optional<Numbering> numbering;
    auto next = ranges.upper_bound(0);
    if (next != ranges.begin()) numbering = NumberingOf(std::prev(next)->first, std::prev(next)->second);
    for (int32_t index = 0; index < count; ++index) {
        if (next != ranges.end() && next->first <= index) {
            numbering = NumberingOf(next->first, next->second);
            ++next;
        }
        if (LabelOf(numbering ? &*numbering : nullptr, index) == label) return index;
    }
    int32_t number = 0;
    const char* end = label.data() + label.size();
    return std::from_chars(label.data(), end, number).ptr == end && number >= 1 && number <= count ? number - 1 : -1;
}

}  // namespace folivo::host
