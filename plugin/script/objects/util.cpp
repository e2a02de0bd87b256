// `util`: texts from numbers, masks and dates.
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "plugin/script/objects/arguments.h"
#include "plugin/script/objects/objects.h"
#include "plugin/script/objects/util_printf.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Value;

Value Printf(const Call& call) {
    const auto arguments = std::span{call.arguments()}.subspan(std::min<size_t>(call.count(), 1));
    return Utf8Value(JSFormatPrintf(Utf8Of(call[0]), arguments));
}

// printx

/// Letters and their cases as Unicode gives them, whatever the locale of the environment; ASCII alone where the
/// system lacks the table.
locale_t UnicodeCharacters() {
    static const locale_t characters = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return characters;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLetter(char32_t c) {
    if (!UnicodeCharacters()) return c < 0x80 && std::isalpha(static_cast<int>(c));
    return !IsDigit(c) && iswalpha_l(static_cast<wint_t>(c), UnicodeCharacters());
}
char32_t Upper(char32_t c) {
    if (!UnicodeCharacters()) return c < 0x80 ? std::toupper(static_cast<int>(c)) : c;
    return towupper_l(static_cast<wint_t>(c), UnicodeCharacters());
}
char32_t Lower(char32_t c) {
    if (!UnicodeCharacters()) return c < 0x80 ? std::tolower(static_cast<int>(c)) : c;
    return towlower_l(static_cast<wint_t>(c), UnicodeCharacters());
}
char32_t AsItIs(char32_t c) { return c; }

/// Whole characters, so that a mask's "?" copies one that lies outside the first plane.
std::u32string CodePoints(std::u16string_view units) {
    std::u32string points;
    for (size_t at = 0; at < units.size(); ++at) {
        const char32_t unit = units[at];
        const bool paired = unit >= 0xD800 && unit < 0xDC00 && at + 1 < units.size() && units[at + 1] >= 0xDC00 &&
                            units[at + 1] < 0xE000;
        points += paired ? 0x10000 + ((unit - 0xD800) << 10) + (units[++at] - 0xDC00) : unit;
    }
    return points;
}

std::u16string CodeUnits(std::u32string_view points) {
    std::u16string units;
    for (const char32_t point : points) {
        if (point < 0x10000) {
            units += static_cast<char16_t>(point);
        } else {
            units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return units;
}

Value Printx(const Call& call) {
    const std::u32string mask = CodePoints(call[0].utf16()), source = CodePoints(call[1].utf16());
    std::u32string result;
    char32_t (*inCase)(char32_t) = AsItIs;
    auto next = source.begin();

    const auto copy = [&](char32_t c) { result += inCase(c); };
    const auto copyNext = [&](bool (*wanted)(char32_t)) {
        next = std::find_if(next, source.end(), wanted);
        if (next != source.end()) copy(*next++);
    };

    for (auto at = mask.begin(); at != mask.end(); ++at) {
        switch (*at) {
            case U'?': copyNext([](char32_t) { return true; }); break;
            case U'9': copyNext(IsDigit); break;
            case U'A': copyNext(IsLetter); break;
            case U'X': copyNext([](char32_t c) { return IsLetter(c) || IsDigit(c); }); break;
            case U'*': std::for_each(std::exchange(next, source.end()), source.end(), copy); break;
            case U'<': inCase = Lower; break;
            case U'>': inCase = Upper; break;
            case U'=': inCase = AsItIs; break;
            case U'\\':
                if (at + 1 != mask.end()) copy(*++at);
                break;
            default: copy(*at);
        }
    }
    return Value::Utf16(CodeUnits(result));
}

// printd

std::string Plain(int32_t number) { return std::to_string(number); }
std::string BlankPadded(int32_t number) { return StrFormat("%2d", {number}); }
std::string ZeroPadded(int32_t number) { return StrFormat("%02d", {number}); }
int32_t ClockHour(int32_t hour) { return hour == 0 ? 12 : hour > 12 ? hour - 12 : hour; }

constexpr std::array<StringId, 12> kMonths{IDS_JANUARY,   IDS_FEBRUARY, IDS_MARCH,    IDS_APRIL,
                                           IDS_MAY,       IDS_JUNE,     IDS_JULY,     IDS_AUGUST,
                                           IDS_SEPTEMBER, IDS_OCTOBER,  IDS_NOVEMBER, IDS_DECEMBER};
constexpr std::array<StringId, 12> kShortMonths{IDS_JAN, IDS_FEB, IDS_MAR, IDS_APR, IDS_MAY_2, IDS_JUN,
                                                IDS_JUL, IDS_AUG, IDS_SEP, IDS_OCT, IDS_NOV,   IDS_DEC};
/// From Monday, as the string table has them.
constexpr std::array<StringId, 7> kDays{IDS_MONDAY, IDS_TUESDAY,  IDS_WEDNESDAY, IDS_THURSDAY,
                                        IDS_FRIDAY, IDS_SATURDAY, IDS_SUNDAY};
constexpr std::array<StringId, 7> kShortDays{IDS_MON, IDS_TUE, IDS_WED, IDS_THU, IDS_FRI, IDS_SAT, IDS_SUN};

template <size_t kCount>
std::string NameFrom(const std::array<StringId, kCount>& names, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < kCount ? StringLoad(names[index]) : "";
}
template <const auto& kNames>
std::string MonthName(int32_t month) {
    return NameFrom(kNames, month);
}
/// A date's week begins with Sunday, and the string table's with Monday.
template <const auto& kNames>
std::string DayName(int32_t day) {
    return NameFrom(kNames, day == 0 ? 6 : std::max(day, 0) - 1);
}

struct DateField {
    std::u16string_view letters;
    const char* method;
    std::string (*write)(int32_t number);
};

constexpr DateField kDateFields[] = {
    {u"d", "getDate", Plain},
    {u"dd", "getDate", ZeroPadded},
    {u"ddd", "getDay", DayName<kShortDays>},
    {u"dddd", "getDay", DayName<kDays>},
    {u"m", "getMonth", [](int32_t month) { return StrFormat("%d", {int64_t{month} + 1}); }},
    {u"mm", "getMonth", [](int32_t month) { return StrFormat("%02d", {int64_t{month} + 1}); }},
    {u"mmm", "getMonth", MonthName<kShortMonths>},
    {u"mmmm", "getMonth", MonthName<kMonths>},
    {u"yy", "getFullYear", [](int32_t year) { return ZeroPadded(std::abs(year % 100)); }},
    {u"yyyy", "getFullYear", [](int32_t year) { return StrFormat("%04d", {year}); }},
    {u"H", "getHours", BlankPadded},
    {u"HH", "getHours", ZeroPadded},
    {u"h", "getHours", [](int32_t hour) { return BlankPadded(ClockHour(hour)); }},
    {u"hh", "getHours", [](int32_t hour) { return ZeroPadded(ClockHour(hour)); }},
    {u"M", "getMinutes", BlankPadded},
    {u"MM", "getMinutes", ZeroPadded},
    {u"s", "getSeconds", BlankPadded},
    {u"ss", "getSeconds", ZeroPadded},
    {u"t", "getHours", [](int32_t hour) { return std::string{hour < 12 ? "a" : "p"}; }},
    {u"tt", "getHours", [](int32_t hour) { return std::string{hour < 12 ? "am" : "pm"}; }},
};
constexpr std::u16string_view kDateLetters = u"dmyHhMst";

/// Empty for a run that is no field, and for a date that cannot tell.
std::u16string WriteDateField(std::u16string_view run, const Value& date) {
    const auto* field = std::ranges::find(kDateFields, run, &DateField::letters);
    if (field == std::end(kDateFields)) return {};
    const auto answer = js::Attempt([&] { return date.property(field->method).Invoke(date); });
    return answer ? TextStrToUtf16({field->write(answer->integer()), Encoding::Host}) : u"";
}

Value Printd(const Call& call) {
    const std::u16string format = call[0].utf16();
    js::Require(call[1].isObject());
    std::u16string result;
    for (std::u16string_view rest = format; !rest.empty();) {
        size_t length = 1;
        if (kDateLetters.find(rest[0]) != kDateLetters.npos) {
            length = std::min(rest.find_first_not_of(rest[0]), rest.size());
            result += WriteDateField(rest.substr(0, length), call[1]);
        } else if (rest[0] == u'\\') {
            length = std::min<size_t>(2, rest.size());
            result += rest.substr(1, 1);
        } else {
            result += rest[0];
        }
        rest.remove_prefix(length);
    }
    return Value::Utf16(result);
}

Value Scand(const Call& call) {
    call.RequireCount(2);
    const Value root = js::RootObject();
    const auto date = js::Attempt([&] { return root.property("ZVParseDateEx").Invoke(root, {call[1], call[0]}); });
    return date && date->isObject() ? *date : Value{nullptr};
}

Value CharToByte(const Call& call) {
    call.RequireCount(1);
    return static_cast<unsigned char>(call[0].text().c_str()[0]);
}

Value ByteToChar(const Call& call) {
    call.RequireCount(1);
    const auto byte = static_cast<char>(call[0].tryInteger().value_or(0));
    return std::string(byte != 0 ? 1 : 0, byte);
}

const js::Method kMethods[] = {
    {"printf", 1, Printf}, {"printx", 2, Printx},         {"printd", 2, Printd},
    {"scand", 2, Scand},   {"charToByte", 1, CharToByte}, {"byteToChar", 1, ByteToChar},
};

const js::Class kUtilClass{.name = "Util", .methods = kMethods};

}  // namespace

void UtilDefine() { js::DefineOnRoot("util", js::NewSingleObject(kUtilClass), js::Enumerable::No); }

}  // namespace folivo::forms
