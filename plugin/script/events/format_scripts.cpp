#include "plugin/script/events/format_scripts.h"

#include <algorithm>
#include <charconv>
#include <span>

#include "plugin/core/base/message_box.h"
#include "plugin/core/base/rows.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/field_index.h"

namespace folivo::forms {
namespace {

constexpr StringId kMsgNoNamesToLock = IDS_ENTER_FIELD_NAMES_TO_LOCK;
constexpr StringId kMsgNoSuchField = IDS_FIELD_DOES_NOT_EXIST;
constexpr StringId kMsgNoNamesToCalculate = IDS_ENTER_FIELD_NAMES_TO_CALCULATE;
constexpr StringId kThousandsSeparator = IDS_COMMA;
constexpr StringId kMsgBadRange = IDS_PLEASE_ENTER_VALID_RANGE;
constexpr StringId kDefaultDateFormat = IDS_M_D_YY;

constexpr size_t kNegativeStyleCount = 4;
constexpr size_t kMaxBoundLength = 100;

/// What older documents mean by the number that they pass to ZVDate_Format.
constexpr std::string_view kLegacyDateFormats[] = {
    "m/d",      "m/d/yy", "mm/dd/yy", "mm/yy",       "d-mmm",        "d-mmm-yy",       "dd-mmm-yy",
    "yy-mm-dd", "mmm-yy", "mmmm-yy",  "mmm d, yyyy", "mmmm d, yyyy", "m/d/yy h:MM tt", "m/d/yy HH:MM",
};

int32_t IndexOr(int32_t index, size_t count, int32_t fallback) {
    return index >= 0 && static_cast<size_t>(index) < count ? index : fallback;
}

std::string_view Word(bool boolean) { return boolean ? "true" : "false"; }
TextStr HostScript(std::string_view text) { return {text, Encoding::Host}; }
std::string SymbolOf(const Currency& currency) { return HostFromUtf8(currency.utf8Symbol); }

/// `call` is what follows "Format" and "Keystroke" in the functions' names.
void WriteFormat(ScriptsRecord& scripts, std::string_view category, std::string_view call) {
    scripts.format = HostScript(StrFormat("ZV%s_Format%s", {category, call}));
    scripts.keystroke = HostScript(StrFormat("ZV%s_Keystroke%s", {category, call}));
}

/// Reads a script from left to right.
class Scanner {
public:
    explicit Scanner(const TextStr& script) : Scanner(TextStrToHost(script)) {}
    /// For a script whose field names are wanted whole.
    explicit Scanner(std::string utf8) : script_(std::move(utf8)), rest_(script_) {}
    Scanner(const Scanner&) = delete;

    bool empty() const { return script_.empty(); }
    bool Calls(std::string_view function) const { return script_.starts_with(function); }
    ScriptMode ModeFor(std::string_view function) const {
        return empty() ? ScriptMode::None : Calls(function) ? ScriptMode::ReadyMade : ScriptMode::Custom;
    }
    std::string_view rest() const { return rest_; }

    std::string Text(std::string_view start, std::string_view end) {
        return std::string{StrBetween(rest_, start, end).value_or("")};
    }
    int32_t Number(std::string_view start, std::string_view end, int32_t absent) {
        const auto text = StrBetween(rest_, start, end);
        return text ? StrToInt(*text) : absent;
    }
    int32_t Index(std::string_view start, std::string_view end, size_t count, int32_t fallback) {
        return IndexOr(Number(start, end, fallback), count, fallback);
    }

private:
    std::string script_;
    std::string_view rest_;
};

std::string Sample(int32_t decimals, int32_t separatorStyle) {
    constexpr std::string_view kDecimals = "012345678901";
    const SeparatorStyle& style = RowOrFirst(kSeparatorStyles, separatorStyle);
    if (decimals <= 0) return StrFormat("1%s234", {style.thousands});
    return StrFormat("1%s234%s%s", {style.thousands, style.decimal, kDecimals.substr(0, decimals)});
}

BuildResult Refuse(BuildResult result, StringId message) {
    MsgBoxId(ui::Icon::Stop, ui::Buttons::Ok, message);
    return result;
}

/// A bound goes into the script as it is, where it must be one argument.
bool IsOneArgument(std::string_view bound) { return !bound.empty() && bound.find(',') == bound.npos; }

double LeadingNumber(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    std::from_chars(text.begin(), text.end(), number);
    return number;
}

/// A function that takes a choice and an array of field names.
struct FieldsFunction {
    std::string_view name;
    TextStr ScriptsRecord::*script;
    std::span<const NamedChoice> choices;
    StringId noNames;
};
constexpr FieldsFunction kCalculate{"ZVSimple_Calculate", &ScriptsRecord::calculate, kCalcOperations,
                                    kMsgNoNamesToCalculate};
constexpr FieldsFunction kSignature{"ZVSignature_Format", &ScriptsRecord::format, kSignatureChoices, kMsgNoNamesToLock};

BuildResult Build(const FieldsFunction& function, const FieldsRule& rule, ScriptsRecord& scripts) {
    if (rule.mode == ScriptMode::None) scripts.*function.script = {};
    if (rule.mode != ScriptMode::ReadyMade) return BuildResult::Stored;

    std::string list;
    // The script gets each name with its escapes; the form is asked for it without them.
    for (std::string_view written = rule.names, meant = rule.names;;) {
        const std::string literal = StrNextToken(written, true);
        const std::string name = StrNextToken(meant, false);
        if (name.empty()) {
            if (list.empty() || meant.empty()) break;
            continue;
        }
        if (!FieldFindByName(scripts.doc, TextStrFromUtf8(name).bytes())) {
            MsgBoxShowUtf8({}, ui::Icon::Stop, ui::Buttons::Ok, StrFormat(StringLoadUtf8(kMsgNoSuchField), {name}));
            return BuildResult::Refused;
        }
        list += StrFormat("%s\"%s\"", {list.empty() ? "" : ", ", literal});
    }

    const std::string_view choice = RowOrFirst(function.choices, rule.choice).name;
    if (list.empty() && choice != "ALL") return Refuse(BuildResult::NoNames, function.noNames);
    if (list.empty()) list = "\"\"";
    scripts.*function.script = TextStrFromUtf8(StrFormat("%s(\"%s\", new Array (%s));", {function.name, choice, list}));
    return BuildResult::Stored;
}

/// What the first parenthesis or double quote of a call's last argument encloses.
std::string_view FmtScriptStringArg(std::string_view text) {
    const size_t opener = text.find_first_of("\"(");
    if (opener == text.npos) return {};
    std::string_view inside = text.substr(opener + 1);
    inside = inside.substr(0, inside.rfind(')'));
    return inside.substr(0, inside.rfind(text[opener] == '(' ? ')' : '"'));
}

FieldsRule Parse(const FieldsFunction& function, const ScriptsRecord& scripts) {
    Scanner script{TextStrToUtf8(scripts.*function.script)};
    FieldsRule rule{.mode = script.ModeFor(function.name)};
    if (rule.mode != ScriptMode::ReadyMade) return rule;
    const auto choice = std::ranges::find(function.choices, script.Text("\"", "\""), &NamedChoice::name);
    rule.choice = IndexOr(static_cast<int32_t>(choice - function.choices.begin()), function.choices.size(), 0);
    rule.names = FmtScriptStringArg(script.rest());
    return rule;
}

}  // namespace

int32_t FmtDefaultSeparatorStyle() {
    return StringLoad(kThousandsSeparator).starts_with(',') ? kCommaThousands : kPointThousands;
}

void FmtBuildNumber(const NumberFormat& format, ScriptsRecord& scripts) {
    const Currency& currency = RowOrFirst(kCurrencies, format.currency);
    WriteFormat(scripts, "Number",
                StrFormat("(%d, %d, %d, 0, \"%s\", %s);", {format.decimals, format.separatorStyle, format.negativeStyle,
                                                           SymbolOf(currency), Word(currency.before)}));
}

NumberFormat FmtParseNumber(const ScriptsRecord& scripts) {
    Scanner script{scripts.format};
    NumberFormat format;
    format.decimals = script.Number("(", ",", format.decimals);
    format.separatorStyle = script.Index(" ", ",", std::size(kSeparatorStyles), format.separatorStyle);
    format.negativeStyle = script.Index(" ", ",", kNegativeStyleCount, format.negativeStyle);
    script.Text(" ", ",");
    const auto* currency = std::ranges::find(kCurrencies, script.Text(" \"", "\","), SymbolOf);
    format.currency = IndexOr(static_cast<int32_t>(currency - kCurrencies), std::size(kCurrencies), 0);
    return format;
}

std::array<std::string, 4> FmtNumberSamples(const NumberFormat& format) {
    const Currency& currency = RowOrFirst(kCurrencies, format.currency);
    const std::string number = Sample(format.decimals, format.separatorStyle);
    const std::string plain = currency.before ? SymbolOf(currency) + number : number + SymbolOf(currency);
    return {"-" + plain, plain, "(" + plain + ")", "(" + plain + ")"};
}

void FmtBuildPercent(const PercentFormat& format, ScriptsRecord& scripts) {
    WriteFormat(scripts, "Percent", StrFormat("(%d, %d);", {format.decimals, format.separatorStyle}));
}

PercentFormat FmtParsePercent(const ScriptsRecord& scripts) {
    Scanner script{scripts.format};
    PercentFormat format;
    format.decimals = script.Number("(", ",", format.decimals);
    format.separatorStyle = script.Index(" ", ")", std::size(kSeparatorStyles), format.separatorStyle);
    return format;
}

std::string FmtPercentSample(const PercentFormat& format) {
    return Sample(format.decimals, format.separatorStyle) + "%";
}

void FmtBuildSpecial(int32_t index, ScriptsRecord& scripts) {
    WriteFormat(scripts, "Special", StrFormat("(%d);", {index}));
}

int32_t FmtParseSpecial(const ScriptsRecord& scripts) {
    return Scanner{scripts.format}.Index("(", ")", std::size(kSpecialFormats), 0);
}

void FmtBuildTime(int32_t index, ScriptsRecord& scripts) { WriteFormat(scripts, "Time", StrFormat("(%d);", {index})); }

int32_t FmtParseTime(const ScriptsRecord& scripts) {
    return Scanner{scripts.format}.Index("(", ")", std::size(kTimeFormats), 1);
}

void FmtBuildDate(std::string_view format, ScriptsRecord& scripts) {
    std::string literal;
    bool escaped = false;
    for (const char c : format) {
        if (c == '"' && !escaped) literal += '\\';
        literal += c;
        escaped = c == '\\' && !escaped;
    }
    if (escaped) literal += '\\';  // or it would take the closing quote
    WriteFormat(scripts, "Date", "Ex(\"" + literal + "\")");
}

std::string FmtParseDate(const ScriptsRecord& scripts) {
    Scanner script{scripts.format};
    if (script.Calls("ZVDate_FormatEx")) {
        script.Text("", "(\"");
        // The format ends at the first double quote that has no backslash.
        const std::string_view rest = script.rest();
        size_t end = 0;
        while (end < rest.size() && rest[end] != '"') end += rest[end] == '\\' ? 2 : 1;
        return std::string{rest.substr(0, end)};
    }
    const int32_t legacy = script.Index("(", ")", std::size(kLegacyDateFormats), -1);
    return legacy < 0 ? StringLoad(kDefaultDateFormat) : std::string{kLegacyDateFormats[legacy]};
}

BuildResult FmtBuildRange(const RangeRule& rule, ScriptsRecord& scripts) {
    if (rule.mode == ScriptMode::None) scripts.validate = {};
    if (rule.mode != ScriptMode::ReadyMade) return BuildResult::Stored;

    const std::string minimum = rule.hasMinimum ? StrTrim(rule.minimum) : "0";
    const std::string maximum = rule.hasMaximum ? StrTrim(rule.maximum) : "0";
    const bool tooLong = std::max(rule.minimum.size(), rule.maximum.size()) > kMaxBoundLength;
    const bool reversed = rule.hasMinimum && rule.hasMaximum && LeadingNumber(maximum) < LeadingNumber(minimum);
    if (tooLong || reversed || !IsOneArgument(minimum) || !IsOneArgument(maximum)) {
        return Refuse(BuildResult::Refused, kMsgBadRange);
    }
    scripts.validate = HostScript(StrFormat("ZVRange_Validate(%s, %s, %s, %s);",
                                            {Word(rule.hasMinimum), minimum, Word(rule.hasMaximum), maximum}));
    return BuildResult::Stored;
}

RangeRule FmtParseRange(const ScriptsRecord& scripts) {
    Scanner script{scripts.validate};
    RangeRule rule{.mode = script.ModeFor("ZVRange_Validate")};
    if (rule.mode != ScriptMode::ReadyMade) return rule;
    rule.hasMinimum = script.Text("(", ",").starts_with('t');
    rule.minimum = script.Text(" ", ",");
    rule.hasMaximum = script.Text(" ", ",").starts_with('t');
    rule.maximum = script.Text(" ", ")");
    return rule;
}

BuildResult FmtBuildCalculate(const FieldsRule& rule, ScriptsRecord& scripts) {
    return Build(kCalculate, rule, scripts);
}
FieldsRule FmtParseCalculate(const ScriptsRecord& scripts) { return Parse(kCalculate, scripts); }
BuildResult FmtBuildSignature(const FieldsRule& rule, ScriptsRecord& scripts) {
    return Build(kSignature, rule, scripts);
}
FieldsRule FmtParseSignature(const ScriptsRecord& scripts) { return Parse(kSignature, scripts); }

}  // namespace folivo::forms
