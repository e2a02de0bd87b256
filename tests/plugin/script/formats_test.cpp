// The ready-made formats: the scripts that the dialog writes, and the shipped functions that they call.
#include "plugin/core/base/text.h"
#include "plugin/script/events/field_events.h"
#include "plugin/script/events/format_scripts.h"
#include "tests/plugin/script/script_fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using enum ScriptMode;

// Holds a document and a record of scripts that the builders fill and the parsers read. Two field
// names contain a comma and a quote, the characters that a list of names has to protect.
class FormatScripts : public ScriptTest {
protected:
    // A record with nothing but a format script, for the parsers that read a script which the
    // builders did not write.
    static ScriptsRecord WithFormat(std::string_view script) { return {.format = {script, Encoding::Host}}; }

    // Must stay above scripts_, whose initializer asks this document for its model; members are
    // initialized in the order of their declaration.
    Doc doc_ = Open(Form().Text("a").Text("b,c").Text("q\"r"));
    ScriptsRecord scripts_{.doc = doc_.model()};
};

TEST_F(FormatScripts, FormatsAreWrittenExactlyAndReadBack) {
    // These four choices become the first three arguments and the currency text of both scripts.
    // The closing false puts the symbol behind the number, as the samples show.
    const NumberFormat number{.decimals = 3, .separatorStyle = 2, .negativeStyle = 3, .currency = 2};
    FmtBuildNumber(number, scripts_);
    EXPECT_EQ(scripts_.format.bytes(), R"(ZVNumber_Format(3, 2, 3, 0, " DM", false);)");
    EXPECT_EQ(scripts_.keystroke.bytes(), R"(ZVNumber_Keystroke(3, 2, 3, 0, " DM", false);)");
    // There is one sample for each negative style, whatever style the record holds. Styles 1 and 3
    // drop the minus sign, and styles 2 and 3 use parentheses.
    EXPECT_THAT(FmtNumberSamples(number),
                ElementsAre("-1.234,012 DM", "1.234,012 DM", "(1.234,012 DM)", "(1.234,012 DM)"));
    // The script holds the symbol and its position and no index, so parsing has to find the entry
    // again. Two entries that wrote the same script could not both pass.
    for (int32_t currency = 0; currency < std::ssize(kCurrencies); ++currency) {
        FmtBuildNumber({.currency = currency}, scripts_);
        EXPECT_EQ(FmtParseNumber(scripts_), NumberFormat{.currency = currency});
    }

    FmtBuildPercent({0, 1}, scripts_);
    EXPECT_EQ(scripts_.format.bytes(), "ZVPercent_Format(0, 1);");
    EXPECT_EQ(FmtPercentSample(FmtParsePercent(scripts_)), "1234%");
    FmtBuildTime(3, scripts_);
    EXPECT_EQ(scripts_.keystroke.bytes(), "ZVTime_Keystroke(3);");
    FmtBuildSpecial(2, scripts_);
    EXPECT_EQ(FmtParseSpecial(scripts_), 2);
    // The pattern has one bare quote and one that is escaped already. Building escapes the first
    // and leaves the second, and parsing returns the escaped form, so building from that result
    // would add no more backslashes.
    FmtBuildDate(R"(d "m\")", scripts_);
    EXPECT_EQ(scripts_.keystroke.bytes(), R"(ZVDate_KeystrokeEx("d \"m\""))");
    EXPECT_EQ(FmtParseDate(scripts_), R"(d \"m\")");
    // Quotes and parentheses inside the pattern must not be taken for the end of the argument or
    // of the call.
    FmtBuildDate(R"-(d ("x") m)-", scripts_);
    EXPECT_EQ(FmtParseDate(scripts_), R"-(d (\"x\") m)-");
}

TEST_F(FormatScripts, WhatCannotBeReadIsTheDefault) {
    EXPECT_EQ(FmtParseNumber({}), (NumberFormat{2, 0, 0, 0}));
    // Each argument falls back by itself: the 1 for the decimals is kept, while the style 9, the
    // style -1 and the unknown symbol "CHF" each turn into 0.
    EXPECT_EQ(FmtParseNumber(WithFormat(R"(ZVNumber_Format(1, 9, -1, 0, "CHF", true);)")), (NumberFormat{1, 0, 0, 0}));
    // The arguments are not looked at when the function is another one, so the 4 of a number
    // format does not become a time format.
    EXPECT_EQ(FmtParseTime(WithFormat("ZVNumber_Format(4, 0)")), 1);
    // A script may also give a number instead of a pattern. The 2 is turned into the pattern it
    // stands for.
    EXPECT_EQ(FmtParseDate(WithFormat("ZVDate_Format(2)")), "mm/dd/yy");
    EXPECT_EQ(FmtParseDate(WithFormat("ZVDate_Format(14)")), "m/d/yy");
    // An unknown script is reported as the user's own and an empty one as none, so that the two
    // can be told apart.
    EXPECT_EQ(FmtParseSignature(WithFormat("mine()")).mode, Custom);
    EXPECT_EQ(FmtParseRange({}).mode, None);
}

TEST_F(FormatScripts, RangeMustBeOne) {
    // The lower bound is switched off, so its "7" is ignored, and the blanks around "10" are
    // removed.
    EXPECT_EQ(FmtBuildRange({ReadyMade, false, true, "7", " 10 "}, scripts_), BuildResult::Stored);
    // Four ways to fail: a minimum above the maximum, a comma in the number, an empty bound that
    // is switched on, and a text of 101 digits. Each one raises the same alert.
    for (const auto& [minimum, maximum] :
         {std::pair<std::string, std::string>{"10", "5"}, {"1,5", "2"}, {"", "2"}, {"1", std::string(101, '1')}}) {
        EXPECT_EQ(FmtBuildRange({ReadyMade, true, true, minimum, maximum}, scripts_), BuildResult::Refused);
    }
    EXPECT_EQ(alerts, std::vector<std::string>(4, "Please enter a valid range."));
    // Custom leaves the validate script alone, and the refused ranges have not touched it either,
    // so it is still the one from the first call. The unused bound was written as 0, which is why
    // "0" and not "7" is read back.
    FmtBuildRange({Custom}, scripts_);
    EXPECT_EQ(scripts_.validate.bytes(), "ZVRange_Validate(false, 0, true, 10);");
    EXPECT_EQ(FmtParseRange(scripts_), (RangeRule{ReadyMade, false, true, "0", "10"}));
    // None is different from Custom: it empties the script.
    FmtBuildRange({None}, scripts_);
    EXPECT_TRUE(scripts_.validate.empty());
}

TEST_F(FormatScripts, ListedFieldsMustExist) {
    // A name with a comma needs quotes around it and a quote inside a name needs a backslash,
    // while plain names are merely trimmed. The 2 selects "AVG".
    EXPECT_EQ(FmtBuildCalculate({ReadyMade, 2, R"( a, "b,c", q\"r)"}, scripts_), BuildResult::Stored);
    // An unknown name and an empty list have different results and different alerts. Neither
    // changes the script, so the next check still finds the average from the call above.
    EXPECT_EQ(FmtBuildCalculate({ReadyMade, 0, "a, z"}, scripts_), BuildResult::Refused);
    EXPECT_EQ(FmtBuildCalculate({ReadyMade, 0, " "}, scripts_), BuildResult::NoNames);
    EXPECT_EQ(scripts_.calculate.bytes(), R"(ZVSimple_Calculate("AVG", new Array ("a", "b,c", "q\"r"));)");
    EXPECT_EQ(FmtParseCalculate(scripts_), (FieldsRule{ReadyMade, 2, R"("a", "b,c", "q\"r")"}));

    // Choice 0 locks all fields and needs no names. Choice 1 does need them, so the second call
    // fails and leaves the "ALL" script in place.
    EXPECT_EQ(FmtBuildSignature({ReadyMade, 0, ""}, scripts_), BuildResult::Stored);
    EXPECT_EQ(FmtBuildSignature({ReadyMade, 1, ""}, scripts_), BuildResult::NoNames);
    EXPECT_EQ(scripts_.format.bytes(), R"(ZVSignature_Format("ALL", new Array (""));)");
    EXPECT_THAT(alerts, ElementsAre("The z field does not exist, please re-enter.",
                                    "Please enter one or more field names for this calculation.",
                                    "Please enter one or more field names to lock."));
}

using ShippedScripts = ScriptTest;

TEST_F(ShippedScripts, Format) {
    // Each row sets a value, calls a format function and names the text to be shown. Dates are
    // read in the order of their format: "3/1/81" is the third of January for the day-first format
    // 6, though m/d/yy reads the month first. Text that is no number or no real date, such as
    // "n/a" or "2/30/81", is shown as it is. A result that rounds to zero loses its minus sign, as
    // -0.001 does.
    const struct {
        std::string call, value, shown;
    } cases[] = {
        {"ZVNumber_Format(2, 0, 0, 0, '$', true)", "-1234.01", "-$1,234.01"},
        {"ZVNumber_Format(2, 0, 2, 0, '$', true)", "-1234.01", "($1,234.01)"},
        {"ZVNumber_Format(3, 2, 1, 0, ' DM', false)", "-1234.012", "1.234,012 DM"},
        {"ZVNumber_Format(0, 1, 0, 0, '', true)", "-1234.5", "-1235"},
        {"ZVNumber_Format(2, 3, 0, 0, '', true)", "1234,5", "1234,50"},
        {"ZVNumber_Format(2, 0, 0, 0, '', true)", "-0.001", "0.00"},
        {"ZVNumber_Format(2, 0, 0, 0, '$', true)", "n/a", "n/a"},
        {"ZVPercent_Format(1, 0)", "-12.3456", "-1,234.6%"},
        {"ZVDate_FormatEx('m/d/yy h:MM tt')", "01-03-1981 14:30", "1/3/81 2:30 pm"},
        {"ZVDate_FormatEx('mmmm d, yyyy')", "3 jan 05", "January 3, 2005"},
        {"ZVDate_FormatEx('yyyymmdd')", "19810103", "19810103"},
        {"ZVDate_FormatEx('m/d/yy')", "2/30/81", "2/30/81"},
        {"ZVDate_Format(6)", "3/1/81", "03-Jan-81"},
        {"ZVTime_Format(0)", "12:05 a.m.", "00:05"},
        {"ZVTime_Format(1)", "14:30", "2:30 pm"},
        {"ZVTime_Format(2)", "2pm", "14:00:00"},
        {"ZVTime_Format(3)", "0:30:15", "12:30:15 am"},
        {"ZVSpecial_Format(0)", "01234", "01234"},
        {"ZVSpecial_Format(1)", "123456789", "12345-6789"},
        {"ZVSpecial_Format(2)", "415.555.1212", "(415) 555-1212"},
        {"ZVSpecial_Format(2)", "5551212", "555-1212"},
        {"ZVSpecial_Format(3)", "123456789", "123-45-6789"},
    };
    auto doc = Open(Form());
    for (const auto& [call, value, shown] : cases) {
        EXPECT_EQ(doc.Eval("event.value = '" + value + "';" + call), shown) << call << TakeConsole();
        // Without a value there is nothing to format, so an empty field stays empty and does not
        // show a zero with a currency sign.
        EXPECT_EQ(doc.Eval(call), "") << call;
    }
}

TEST_F(ShippedScripts, EachDateFormatReadsWhatItWrites) {
    auto doc = Open(Form());
    for (const NamedChoice& format : kDateFormats) {
        const std::string sample = StringLoad(format.label), name{format.name};
        // scand gives null for a text it can't read, and && then passes the null on instead of the
        // sample. The comparison therefore fails both when reading fails and when formatting gives
        // another text.
        EXPECT_EQ(doc.Eval("event.value = util.scand('" + name + "', '" + sample + "') && '" + sample +
                           "'; ZVDate_FormatEx('" + name + "')"),
                  sample);
    }
    // 1900 was no leap year, so its 29 February is refused. A year of three digits, missing parts
    // and anything left over behind the date are refused as well.
    for (const char* text : {"", "13/1/81", "2/29/1900", "1/3/198", "1", "1/3/81 x", "1/3/81 4"}) {
        EXPECT_EQ(ValueOf(doc, StrFormat("util.scand('m/d/yy', '%s')", {text})), "null") << text;
    }
}

TEST_F(ShippedScripts, KeystrokesLetAValueBeTypedAndJudgeItAtTheEnd) {
    // The fourth member stays empty in rows whose value is accepted, which means that no alert is
    // expected. In "-1,2x34.5.6" the x and the second point are dropped as they are typed, leaving
    // "-1,234.56", and the commit stores it without the comma. A lone "-" may be typed, as a
    // number could follow, but is refused at the commit.
    const struct {
        std::string call, typed, stored, expected = {};
    } cases[] = {
        {"ZVNumber_Keystroke(2, 0)", "-1,2x34.5.6", "-1234.56"},
        {"ZVNumber_Keystroke(2, 2)", "1.234,5", "1234.5"},
        {"ZVNumber_Keystroke(2, 0)", "1,5", "", "must be a number, such as 1,234.56."},
        {"ZVPercent_Keystroke(1, 3)", "-", "", "must be a number, such as 1234,6."},
        {"ZVDate_KeystrokeEx('d-mmm-yy')", "3 Jan 81", "3 Jan 81"},
        {"ZVDate_KeystrokeEx('d-mmm-yy')", "32-Jan-81", "", "must be a date in the form d-mmm-yy."},
        {"ZVTime_Keystroke(1)", "2:3x0 pm", "2:30 pm"},
        {"ZVTime_Keystroke(0)", "24:00", "", "must be a time in the form HH:MM."},
        {"ZVSpecial_Keystroke(0)", "1234567", "12345"},
        {"ZVSpecial_Keystroke(2)", "(415) 555-1212", "(415) 555-1212"},
        {"ZVSpecial_Keystroke(3)", "123-45", "", "must have the form 999-99-9999."},
    };
    for (const auto& [call, typed, stored, expected] : cases) {
        auto doc = Open(Form().Text("f", {.keystroke = call}));
        doc.Click("f").Keys(typed + "\n");
        EXPECT_EQ(doc.Value("f"), stored) << call << typed << TakeConsole();
        // An empty text passes whatever the format, or the user could not clear the field again.
        EXPECT_TRUE(doc.Set("f", ""));
        std::vector<std::string> wanted;
        if (!expected.empty()) wanted.push_back("The value of the field \"f\" " + expected);
        // Takes the alerts and empties the list in one step, so that the next row starts with
        // none. An alert raised by clearing the field would show up here too.
        EXPECT_EQ(std::exchange(alerts, {}), wanted);
        doc.Close();
    }
}

TEST_F(ShippedScripts, RangeIncludesItsBounds) {
    auto doc = Open(Form().Text("n", {.validate = "ZVRange_Validate(true, -1, true, 10)"}));
    // Both bounds belong to the range, and an empty value is accepted although it is no number.
    for (const char* value : {"-1", "10", ""}) EXPECT_TRUE(doc.Set("n", value)) << value;
    for (const char* value : {"-1.01", "11", "ten"}) EXPECT_FALSE(doc.Set("n", value)) << value;
    EXPECT_EQ(alerts.back(), "The value of the field \"n\" must be a number from -1 to 10.");
    // Run outside a field, the function has no name to put into the message, and it mentions only
    // the bound that is switched on.
    doc.Eval("event.value = 3; ZVRange_Validate(false, 0, true, 2)");
    EXPECT_EQ(alerts.back(), "The value must be a number that is at most 2.");
}

TEST_F(ShippedScripts, NegativeNumbersTurnRedAndBack) {
    auto doc = Open(Form().Text("n", {.format = "ZVNumber_Format(0, 0, 3, 0, '', true)"}));
    doc.Set("n", "-5");
    // "1 0 0 rg" sets the fill colour to red in a PDF content stream. The parentheses around the 5
    // are part of the text, so a backslash precedes each of them in the PDF string.
    EXPECT_THAT(doc.Appearance("n"), testing::AllOf(HasSubstr("1 0 0 rg"), HasSubstr("(\\(5\\)) Tj")));
    doc.Set("n", "5");
    // The red must not linger from the value before: a positive number is drawn in the field's
    // usual colour again.
    EXPECT_THAT(doc.Appearance("n"), testing::AllOf(Not(HasSubstr("1 0 0 rg")), HasSubstr("(5) Tj")));
}

TEST_F(ShippedScripts, CalculationTakesTheFieldsUnderAParent) {
    auto doc = Open(Form()
                        .Text("row.a", {.value = "0.1"})
                        .Text("row.b", {.value = "0.2"})
                        .Text("c", {.value = "1,200"})
                        .Text("empty"));
    // A parent stands for the fields below it, and a name that does not exist is skipped. 0.1 +
    // 0.2 must give 0.3 without the usual binary remainder. The average counts each child for
    // itself, (0.1 + 0.2 + 1200) / 3 = 400.1, and takes its names from one string. An empty field
    // counts as 0, and so does an empty list.
    for (const auto& [arguments, result] : std::vector<Case>{{"'SUM', ['row', 'missing']", "0.3"},
                                                             {"'PRD', ['row.b', 'c']", "240"},
                                                             {"'PRD', ['c', 'empty']", "0"},
                                                             {"'AVG', 'row, c'", "400.1"},
                                                             {"'MIN', ['row']", "0.1"},
                                                             {"'MAX', []", "0"}}) {
        EXPECT_EQ(doc.Eval("ZVSimple_Calculate(" + arguments + ")"), result) << arguments << TakeConsole();
    }
}

TEST_F(ShippedScripts, SignatureLocksFieldsOnceItIsSigned) {
    for (const auto& [choice, locked] :
         std::vector<Case>{{"ALL", "true,true"}, {"THESE", "true,false"}, {"EXCEPT", "false,true"}}) {
        // The list names just the parent p, so THESE locks p.a through it, EXCEPT locks b, and ALL
        // pays no attention to the list.
        auto doc = Open(
            Form().Text("p.a").Text("b").Signature("s", {.format = "ZVSignature_Format('" + choice + "', ['p'])"}));
        // The locking is done by the format script, so formatting has to be requested before the
        // flags are read.
        const auto format = [&] {
            FieldRequestFormat(doc.model(), doc.Node("s"));
            return ValueOf(doc, "[getField('p.a').readonly, getField('b').readonly]");
        };
        EXPECT_EQ(format(), "false,false");
        // A value in the field's dictionary is what counts as signed here; an empty dictionary is
        // enough, as no real signature is looked for.
        ObjDictPut(doc.Dict("s"), CoreAtomFromString("V"), ObjNewDict(doc.objects(), Storage::Indirect));
        EXPECT_EQ(format(), locked) << TakeConsole();
    }
}

}  // namespace
}  // namespace folivo::test
