// `util`: texts from numbers, masks and dates.
#include <algorithm>

#include "plugin/core/base/resources.h"
#include "plugin/core/base/text.h"
#include "plugin/script/objects/objects.h"
#include "plugin/script/objects/util_printf.h"

namespace folivo::forms {
namespace {

using js::Call;
using js::Value;

Value Printf(const Call& call) {
    return JSFormatPrintf(call[0].text(), std::span{call.arguments()}.subspan(std::min<size_t>(call.count(), 1)));
}

// printx

/// The letters of the Western host encoding, each at the same place in both.
constexpr std::u16string_view kCapitals = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŸŒŠŽß";
constexpr std::u16string_view kSmalls = u"abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿœšžß";

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return kCapitals.find(c) != kCapitals.npos || kSmalls.find(c) != kSmalls.npos; }

Value Printx(const Call& call) {
    const std::u16string mask = call[0].utf16(), source = call[1].utf16();
    std::u16string result;
    std::u16string_view caseFrom, caseTo;
    auto next = source.begin();

    const auto copy = [&](char16_t c) {
        const size_t letter = caseFrom.find(c);
        result += letter != caseFrom.npos ? caseTo[letter] : c;
    };
    const auto copyNext = [&](bool (*wanted)(char16_t)) {
        next = std::find_if(next, source.end(), wanted);
        if (next != source.end()) copy(*next++);
    };

    for (auto at = mask.begin(); at != mask.end(); ++at) {
        switch (*at) {
            case u'?': copyNext([](char16_t) { return true; }); break;
            case u'9': copyNext(IsDigit); break;
            case u'A': copyNext(IsLetter); break;
            case u'X': copyNext([](char16_t c) { return IsLetter(c) || IsDigit(c); }); break;
            case u'*': std::for_each(std::exchange(next, source.end()), source.end(), copy); break;
            case u'<': caseFrom = kCapitals, caseTo = kSmalls; break;
            case u'>': caseFrom = kSmalls, caseTo = kCapitals; break;
            case u'=': caseFrom = {}; break;
            case u'\\':
                if (at + 1 != mask.end()) copy(*++at);
                break;
            default: copy(*at);
        }
    }
    return Value::Utf16(result);
}

// printd

std::string Plain(int32_t number) { return std::to_string(number); }
std::string BlankPadded(int32_t number) { return StrFormat("%2d", {number}); }
std::string ZeroPadded(int32_t number) { return StrFormat("%02d", {number}); }
int32_t ClockHour(int32_t hour) { return hour == 0 ? 12 : hour > 12 ? hour - 12 : hour; }

std::string NameFrom(int32_t firstId, int32_t count, int32_t index) {
    return index >= 0 && index < count ? StringLoad(StringId{firstId + index}) : "";
}
template <int32_t kJanuary>
std::string MonthName(int32_t month) {
    return NameFrom(kJanuary, 12, month);
}
/// A date's week begins with Sunday, and the string table's with Monday.
template <int32_t kMonday>
std::string DayName(int32_t day) {
    return NameFrom(kMonday, 7, day == 0 ? 6 : std::max(day, 0) - 1);
}

struct DateField {
    std::u16string_view letters;
    const char* method;
    std::string (*write)(int32_t number);
};

constexpr DateField kDateFields[] = {
    {u"d", "getDate", Plain},
    {u"dd", "getDate", ZeroPadded},
    {u"ddd", "getDay", DayName<116>},
    {u"dddd", "getDay", DayName<109>},
    {u"m", "getMonth", [](int32_t month) { return StrFormat("%d", {int64_t{month} + 1}); }},
    {u"mm", "getMonth", [](int32_t month) { return StrFormat("%02d", {int64_t{month} + 1}); }},
    {u"mmm", "getMonth", MonthName<97>},
    {u"mmmm", "getMonth", MonthName<85>},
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
    // The application's script makes it of the root's Date; the caller is to have one of its own.
    return date && date->isObject() ? Value::DateLike(*date) : Value{nullptr};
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
