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
    {IDS_NONE_3, "", true},    {IDS_DOLLAR, "$", true},  {IDS_DEUTSCHMARK, " DM", false},
    {IDS_EURO, "€", true},     {IDS_FRANC, " F", false}, {IDS_GUILDER, "fl", true},
    {IDS_KRONA, " kr", false}, {IDS_LIRA, "L. ", true},  {IDS_PESETA, " Pts", false},
    {IDS_POUND, "£", true},    {IDS_YEN, "¥", true},
};

struct SeparatorStyle {
    StringId label;
    std::string_view thousands, decimal;
};
inline constexpr SeparatorStyle kSeparatorStyles[] = {
    {IDS_1_234_56, ",", "."}, {IDS_1234_56, "", "."}, {IDS_1_234_56_2, ".", ","}, {IDS_1234_56_2, "", ","}};
/// The rows that group thousands: 1,234.56 and 1.234,56.
inline constexpr int32_t kCommaThousands = 0, kPointThousands = 2;

struct NamedChoice {
    StringId label;
    std::string_view name;
};
inline constexpr NamedChoice kCalcOperations[] = {
    {IDS_SUM, "SUM"}, {IDS_PRODUCT_X, "PRD"}, {IDS_AVERAGE, "AVG"}, {IDS_MINIMUM, "MIN"}, {IDS_MAXIMUM, "MAX"}};
inline constexpr NamedChoice kSignatureChoices[] = {
    {IDS_ALL_FIELDS, "ALL"}, {IDS_JUST_THESE_FIELDS, "THESE"}, {IDS_ALL_FIELDS_EXCEPT_THESE, "EXCEPT"}};

inline constexpr NamedChoice kDateFormats[] = {
    {IDS_1_3, "m/d"},
    {IDS_1_3_81, "m/d/yy"},
    {IDS_1_3_1981, "m/d/yyyy"},
    {IDS_01_03_81, "mm/dd/yy"},
    {IDS_01_03_1981, "mm/dd/yyyy"},
    {IDS_01_81, "mm/yy"},
    {IDS_01_1981, "mm/yyyy"},
    {IDS_3_JAN, "d-mmm"},
    {IDS_3_JAN_81, "d-mmm-yy"},
    {IDS_3_JAN_1981, "d-mmm-yyyy"},
    {IDS_03_JAN_81, "dd-mmm-yy"},
    {IDS_03_JAN_1981, "dd-mmm-yyyy"},
    {IDS_81_01_03, "yy-mm-dd"},
    {IDS_1981_01_03, "yyyy-mm-dd"},
    {IDS_JAN_81, "mmm-yy"},
    {IDS_JAN_1981, "mmm-yyyy"},
    {IDS_JANUARY_81, "mmmm-yy"},
    {IDS_JANUARY_1981, "mmmm-yyyy"},
    {IDS_JAN_3_1981, "mmm d, yyyy"},
    {IDS_JANUARY_3_1981, "mmmm d, yyyy"},
    {IDS_1_3_81_2, "m/d/yy h:MM tt"},
    {IDS_1_3_1981_2, "m/d/yyyy h:MM tt"},
    {IDS_1_3_81_14, "m/d/yy HH:MM"},
    {IDS_1_3_1981_14, "m/d/yyyy HH:MM"},
};
inline constexpr StringId kTimeFormats[] = {IDS_14_30, IDS_2_30_PM, IDS_14_30_15, IDS_2_30_15_PM};
inline constexpr StringId kSpecialFormats[] = {IDS_ZIP_CODE, IDS_ZIP_CODE_4, IDS_PHONE_NUMBER,
                                               IDS_SOCIAL_SECURITY_NUMBER};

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
