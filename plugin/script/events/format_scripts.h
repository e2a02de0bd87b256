// The ready-made formats, checks and calculations of the properties dialog, as the one-line scripts that call the
// functions of "Zelvo.js". Texts are host-encoded. A parser reads what it can of any script and never fails.
#pragma once

#include <array>
#include <string>

#include "plugin/core/base/resources.h"
#include "plugin/core/model/field_scripts.h"

namespace folivo::forms {

// The choices. A script holds a row's index, or its name where it has one.

struct Currency {
    StringId label;
    std::string_view utf8Symbol;
    bool before;
};
inline constexpr Currency kCurrencies[] = {
    {StringId{274}, "", true},     {StringId{277}, "$", true},   {StringId{279}, " DM", false},
    {StringId{281}, "€", true},    {StringId{284}, " F", false}, {StringId{282}, "fl", true},
    {StringId{286}, " kr", false}, {StringId{288}, "L. ", true}, {StringId{290}, " Pts", false},
    {StringId{292}, "£", true},    {StringId{294}, "¥", true},
};

struct SeparatorStyle {
    StringId label;
    std::string_view thousands, decimal;
};
inline constexpr SeparatorStyle kSeparatorStyles[] = {
    {StringId{296}, ",", "."}, {StringId{297}, "", "."}, {StringId{298}, ".", ","}, {StringId{299}, "", ","}};
/// The rows that group thousands: 1,234.56 and 1.234,56.
inline constexpr int32_t kCommaThousands = 0, kPointThousands = 2;

struct NamedChoice {
    StringId label;
    std::string_view name;
};
inline constexpr NamedChoice kCalcOperations[] = {{StringId{173}, "SUM"},
                                                  {StringId{175}, "PRD"},
                                                  {StringId{174}, "AVG"},
                                                  {StringId{176}, "MIN"},
                                                  {StringId{177}, "MAX"}};
inline constexpr NamedChoice kSignatureChoices[] = {
    {StringId{179}, "ALL"}, {StringId{180}, "THESE"}, {StringId{181}, "EXCEPT"}};

inline constexpr NamedChoice kDateFormats[] = {
    {StringId{300}, "m/d"},
    {StringId{301}, "m/d/yy"},
    {StringId{302}, "m/d/yyyy"},
    {StringId{303}, "mm/dd/yy"},
    {StringId{304}, "mm/dd/yyyy"},
    {StringId{305}, "mm/yy"},
    {StringId{306}, "mm/yyyy"},
    {StringId{307}, "d-mmm"},
    {StringId{308}, "d-mmm-yy"},
    {StringId{309}, "d-mmm-yyyy"},
    {StringId{310}, "dd-mmm-yy"},
    {StringId{311}, "dd-mmm-yyyy"},
    {StringId{312}, "yy-mm-dd"},
    {StringId{313}, "yyyy-mm-dd"},
    {StringId{314}, "mmm-yy"},
    {StringId{315}, "mmm-yyyy"},
    {StringId{316}, "mmmm-yy"},
    {StringId{317}, "mmmm-yyyy"},
    {StringId{318}, "mmm d, yyyy"},
    {StringId{319}, "mmmm d, yyyy"},
    {StringId{320}, "m/d/yy h:MM tt"},
    {StringId{321}, "m/d/yyyy h:MM tt"},
    {StringId{322}, "m/d/yy HH:MM"},
    {StringId{323}, "m/d/yyyy HH:MM"},
};
inline constexpr StringId kTimeFormats[] = {StringId{324}, StringId{325}, StringId{326}, StringId{327}};
inline constexpr StringId kSpecialFormats[] = {StringId{328}, StringId{329}, StringId{330}, StringId{331}};

// Formats: each builder writes the format and the keystroke script, and each parser reads the former. An index that
// is outside its table is read as the default.

/// By the language's thousands separator.
int32_t FmtDefaultSeparatorStyle();

struct NumberFormat {
    int32_t decimals = 2;
    int32_t separatorStyle = FmtDefaultSeparatorStyle();
    /// Minus sign, red, parentheses, red parentheses.
    int32_t negativeStyle = 0;
    int32_t currency = 0;
    friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};
void FmtBuildNumber(const NumberFormat& format, ScriptsRecord& scripts);
NumberFormat FmtParseNumber(const ScriptsRecord& scripts);
/// One for each negative style.
std::array<std::string, 4> FmtNumberSamples(const NumberFormat& format);

struct PercentFormat {
    int32_t decimals = 2;
    int32_t separatorStyle = FmtDefaultSeparatorStyle();
    friend bool operator==(const PercentFormat&, const PercentFormat&) = default;
};
void FmtBuildPercent(const PercentFormat& format, ScriptsRecord& scripts);
PercentFormat FmtParsePercent(const ScriptsRecord& scripts);
std::string FmtPercentSample(const PercentFormat& format);

void FmtBuildSpecial(int32_t index, ScriptsRecord& scripts);
int32_t FmtParseSpecial(const ScriptsRecord& scripts);
void FmtBuildTime(int32_t index, ScriptsRecord& scripts);
int32_t FmtParseTime(const ScriptsRecord& scripts);
/// A double quote gets a backslash unless it has one.
void FmtBuildDate(std::string_view format, ScriptsRecord& scripts);
std::string FmtParseDate(const ScriptsRecord& scripts);

// Rules: a builder that refuses has told the user why, and has left the scripts alone.

enum class ScriptMode {
    None,
    ReadyMade,
    /// The author's own script, which a builder leaves as it is.
    Custom,
};

enum class BuildResult { Stored, Refused, NoNames };

struct RangeRule {
    ScriptMode mode = ScriptMode::Custom;
    bool hasMinimum = false, hasMaximum = false;
    std::string minimum, maximum;
    friend bool operator==(const RangeRule&, const RangeRule&) = default;
};
/// The validate script.
BuildResult FmtBuildRange(const RangeRule& rule, ScriptsRecord& scripts);
RangeRule FmtParseRange(const ScriptsRecord& scripts);

/// Something done with a list of fields.
struct FieldsRule {
    ScriptMode mode = ScriptMode::Custom;
    /// A row of kCalcOperations or kSignatureChoices.
    int32_t choice = 0;
    /// In UTF-8, separated by commas, as StrNextToken reads them.
    std::string names;
    friend bool operator==(const FieldsRule&, const FieldsRule&) = default;
};
/// The calculate script.
BuildResult FmtBuildCalculate(const FieldsRule& rule, ScriptsRecord& scripts);
FieldsRule FmtParseCalculate(const ScriptsRecord& scripts);
/// The format script of a signature field.
BuildResult FmtBuildSignature(const FieldsRule& rule, ScriptsRecord& scripts);
FieldsRule FmtParseSignature(const ScriptsRecord& scripts);

}  // namespace folivo::forms
