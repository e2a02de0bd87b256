// What pages are called: the catalog's PageLabels.
#include <charconv>
#include <map>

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

HostText LabelOf(const Ranges& ranges, int32_t index) {
    HostText label;
    if (const auto next = ranges.upper_bound(index); next != ranges.begin()) {
        const auto& [first, range] = *std::prev(next);
        const ObjHandle start = Lookup(range, "St"_name);
        const int64_t firstNumber = NumberOf(start) ? std::max(ObjGetInteger(start), 1) : 1;
        label = PrefixOf(range);
        label.append(Spell(firstNumber + index - first, CoreAtomToString(NameOf(Lookup(range, "S"_name)))));
    }
    return label.empty() ? HostText{std::to_string(index + 1)} : label;
}

}  // namespace

HostText ModelDocGetPageLabel(ModelDoc doc, int32_t index) {
    if (index < 0 || index >= ModelDocGetPageCount(doc)) Raise(kErrBadArgument);
    return LabelOf(ReadRanges(doc), index);
}

int32_t ModelDocFindPageLabel(ModelDoc doc, std::string_view label) {
    const int32_t count = ModelDocGetPageCount(doc);
    const Ranges ranges = ReadRanges(doc);
    for (int32_t index = 0; index < count; ++index) {
        if (LabelOf(ranges, index) == label) return index;
    }
    int32_t number = 0;
    const char* end = label.data() + label.size();
    return std::from_chars(label.data(), end, number).ptr == end && number >= 1 && number <= count ? number - 1 : -1;
}

}  // namespace folivo::host
