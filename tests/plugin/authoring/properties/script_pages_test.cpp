// The pages that write scripts.
#include "tests/plugin/authoring/properties/properties_fixture.h"

namespace folivo::test {
namespace {

using ScriptPages = PropertiesTest;

constexpr int32_t kCategory = 450, kRange = 470, kMinimum = 474, kMaximum = 472;
constexpr int32_t kSimple = 510, kOperation = 511, kOperands = 468, kDefault = 361;
const std::string kTwoDecimals = "ZVNumber_Format(2, 0, 0, 0, \"\", true);";

TEST_F(ScriptPages, NumberOptionsShowInTheSamplesAndComeBack) {
    Doc doc = Open(Form().Text("a"));
    const auto expectSamples = [](const Shown& dialog) {
        EXPECT_THAT(dialog.items(569),
                    ElementsAre("-1.234,012 DM", "1.234,012 DM", "(1.234,012 DM)", "(1.234,012 DM)"));
    };
    Change(doc, "a", [&](const Shown& dialog) {
        EXPECT_EQ(dialog.Choose(kCategory, "Number").Fill(503, "25").text(503), "10");
        ui::user::Choose(dialog.at(569), 3);
        expectSamples(dialog.Fill(503, "3").Choose(563, "1.234,56").Choose(564, "Deutschmark"));
    });
    doc = doc.Reopen();
    EXPECT_THAT(Scripts(doc, "a"), ElementsAre("ZVNumber_Format(3, 2, 3, 0, \" DM\", false);",
                                               "ZVNumber_Keystroke(3, 2, 3, 0, \" DM\", false);", "", ""));
    Edit(doc, "a", [&](const Shown& dialog) {
        expectSamples(dialog);
        EXPECT_EQ(dialog.at<ui::List>(569).selected(), 3);
    });
}

TEST_F(ScriptPages, EachCategoryWritesItsFormat) {
    const Doc doc = Open(Form().Text("a", {.format = "ZVNumber_Format(4, 0, 0, 0, \"\", true);"}));
    const std::pair<Operator, std::string> cases[] = {
        // The four decimals are no row of the list.
        {[](const Shown& d) { d.Choose(kCategory, "Time"); }, "ZVTime_Format(1);"},
        {[](const Shown& d) { d.Choose(kCategory, "Special").Choose(525, "Phone Number"); }, "ZVSpecial_Format(2);"},
        {[](const Shown& d) { d.Choose(kCategory, "Date").Choose(523, "3-Jan"); }, "ZVDate_FormatEx(\"d-mmm\")"},
        {[](const Shown& d) { d.Fill(581, "d \"of\" m"); }, R"(ZVDate_FormatEx("d \"of\" m"))"},
        {[](const Shown& d) {
             EXPECT_EQ(d.Choose(kCategory, "Percentage").Fill(515, "1").Choose(565, "1234,56").text(566), "1234,0%");
         },
         "ZVPercent_Format(1, 3);"},
        {[&](const Shown& d) {
             EXPECT_EQ(d.Choose(kCategory, "Custom").text(490), "");
             TypeScript("mine()");
             d.Click(497);
         },
         "mine()"},
        {[](const Shown& d) { d.Choose(kCategory, "Number").Choose(kCategory, "Custom"); }, "mine()"},
        {[](const Shown& d) { d.Choose(kCategory, "None"); }, ""},
    };
    for (const auto& [operate, format] : cases) {
        Change(doc, "a", operate);
        EXPECT_EQ(Scripts(doc, "a")[0], format);
    }
}

TEST_F(ScriptPages, ACustomScriptShowsWholeInABoxOfSeveralLines) {
    const std::string script =
        "var total = this.getField(\"quantity\").value * this.getField(\"price\").value; event.value = total;";
    const Doc doc = Open(Form().Text("a", {.format = script}));
    Edit(doc, "a", [&](const Shown& dialog) {
        const auto box = dialog.at<ui::Edit>(490);
        EXPECT_EQ(box.text(), script);
        // Its one long line wraps, so no part of it lies beyond the box's edge.
        EXPECT_GT(box.lineCount(), 2);
        EXPECT_GE(box.bounds().height(), 6 * ui::Measure({}).height());
    });
}

TEST_F(ScriptPages, ScriptsThatThePagesCannotShowSurviveALook) {
    const Doc doc = Open(
        Form()
            .Text("x")
            .Text("plain", {.validate = "ZVRange_Validate(true, 1, false, 0);",
                            .calculate = "ZVSimple_Calculate(\"SUM\", new Array (\"x\"));"})
            .Text("rupee", {.keystroke = "event.rc = true", .format = "ZVNumber_Format(2, 0, 0, 0, \"Rs\", true);"}));
    for (const auto field : {"plain", "rupee"}) {
        const auto before = Scripts(doc, field);
        Change(doc, field, [](const Shown& dialog) {
            for (const int32_t page : dialog.tabbed()) ui::user::Choose(dialog.tabs(), page);
            dialog.Choose(kCategory, dialog.chosen(kCategory)).Click(333);
        });
        EXPECT_EQ(Scripts(doc, field), before);
    }
    // Custom empties the scripts on the way.
    Change(doc, "rupee", [](const Shown& dialog) { dialog.Choose(kCategory, "Custom").Choose(kCategory, "Number"); });
    EXPECT_EQ(Scripts(doc, "rupee")[0], kTwoDecimals);
}

TEST_F(ScriptPages, RangeAndDefaultValueAreChecked) {
    const Doc doc = Open(Form().Text("a"));
    Change(doc, "a", [&](const Shown& dialog) {
        EXPECT_FALSE(dialog.enabled(kRange));
        dialog.Choose(kCategory, "Number").Click(kRange).Fill(kMinimum, "5").Choose(kCategory, "Date");
        EXPECT_TRUE(dialog.checked(483));
        EXPECT_EQ(dialog.text(kMinimum), "");

        ExpectRefusal(dialog.Choose(kCategory, "Number").Fill(kDefault, "many"), "", kDefault);
        dialog.Fill(kDefault, "200").Click(kRange).Fill(kMinimum, "1,000");
        ExpectRefusal(dialog, "Please enter a valid range.", kMinimum);
        ExpectRefusal(dialog.Fill(kMinimum, "101").Fill(kMaximum, " 100 "), "Please enter a valid range.", kMinimum);
        ExpectRefusal(dialog.Fill(kMinimum, ""), "100", kDefault);
        dialog.Fill(kDefault, "100");
    });
    EXPECT_EQ(Scripts(doc, "a")[2], "ZVRange_Validate(false, 0, true, 100);");
    Edit(doc, "a", [&](const Shown& dialog) { ExpectRefusal(dialog.Fill(kDefault, "101"), "100", kDefault); });
}

TEST_F(ScriptPages, CalculationPairsItsLabelsByMeaning) {
    const Doc doc =
        Open(Form().Text("a", {.value = "2"}).Text("b,c", {.value = "6"}).Text("mean", {.format = kTwoDecimals}));
    Change(doc, "mean", [&](const Shown& dialog) {
        EXPECT_THAT(dialog.items(kOperation), ElementsAre("sum (+)", "average", "product (x)", "minimum", "maximum"));
        ExpectRefusal(dialog.Click(kSimple), "Please enter one or more field names for this calculation.", kOperands);
        ExpectRefusal(dialog.Fill(kOperands, "a, zz"), "The zz field does not exist, please re-enter.", kOperands);
        dialog.Choose(kOperation, "average").Fill(kOperands, "a, \"b,c\"");
    });
    EXPECT_EQ(Scripts(doc, "mean")[3], R"(ZVSimple_Calculate("AVG", new Array ("a", "b,c"));)");
    EXPECT_EQ(doc.Value("mean"), "4");
    Change(doc, "mean", [](const Shown& dialog) {
        EXPECT_EQ(dialog.chosen(kOperation), "average");
        EXPECT_EQ(dialog.Click(485).text(kOperands), "");
    });
    EXPECT_EQ(Scripts(doc, "mean")[3], "");
}

TEST_F(ScriptPages, CalculationIsReachedFromTheKeyboard) {
    const Doc doc = Open(Form().Text("a", {.value = "2"}).Text("total", {.format = kTwoDecimals}));
    Change(doc, "total", [](const Shown& dialog) {
        constexpr int32_t kCalculatePage = 10;
        ui::user::Choose(dialog.tabs(), kCalculatePage);
        // The mnemonic chooses the operation at once, so the keys that follow find its controls enabled.
        ui::user::Type(ui::FocusedWindow(), "v", ui::Modifier::Alt);
        ui::user::Type(ui::FocusedWindow(), "\t\ta");
        EXPECT_EQ(ui::FocusedWindow().id(), kOperands);
    });
    EXPECT_EQ(Scripts(doc, "total")[3], R"(ZVSimple_Calculate("SUM", new Array ("a"));)");
}

TEST_F(ScriptPages, PickedNamesAreEscapedAndALongListStaysWhole) {
    Form form;
    form.Text("total", {.format = kTwoDecimals}).Text("a\\\"b", {.value = "1"});
    for (int n = 0; n < 60; ++n) form.Text("line.amount in the row " + std::to_string(n), {.value = "1"});
    const Doc doc = Open(form);
    operators[1014] = [](const Shown& dialog) {
        const auto names = dialog.at<ui::List>(448);
        EXPECT_EQ(names.at(1).text, "line");
        for (int32_t row = 0; row < names.count() - 1; ++row) {
            if (row != 1) ui::user::DoubleClick(names, row);
        }
    };
    Change(doc, "total", [](const Shown& dialog) {
        EXPECT_THAT(dialog.Click(kSimple).Click(517).text(kOperands), testing::StartsWith(R"("a\\\"b", "line.)"));
    });
    EXPECT_EQ(doc.Value("total"), "61");
    Change(doc, "total", [](const Shown& dialog) {
        dialog.Choose(kOperation, "maximum").Choose(kOperation, "sum (+)").Fill(503, "0");
    });
    EXPECT_EQ(doc.Value("total"), "61");
}

TEST_F(ScriptPages, PickedAndTypedNamesKeepEveryCharacter) {
    // "Имя" in UTF-16 and "Łx" in PDFDocEncoding.
    const Doc doc = Open(Form()
                             .Text("total", {.format = kTwoDecimals})
                             .Text(std::string{"\xFE\xFF\x04\x18\x04\x3C\x04\x4F", 8}, {.value = "2"})
                             .Text("\x95x", {.value = "3"}));
    operators[1014] = [](const Shown& dialog) {
        const auto names = dialog.at<ui::List>(448);
        const int32_t row = names.Find("Имя");
        ASSERT_NE(row, ui::kNoItem);
        EXPECT_NE(names.Find("Łx"), ui::kNoItem);
        ui::user::DoubleClick(names, row);
    };
    Change(doc, "total",
           [](const Shown& dialog) { EXPECT_EQ(dialog.Click(kSimple).Click(517).text(kOperands), "\"Имя\""); });
    EXPECT_EQ(Scripts(doc, "total")[3], R"(ZVSimple_Calculate("SUM", new Array ("Имя"));)");
    EXPECT_EQ(doc.Value("total"), "2");
    Change(doc, "total", [](const Shown& dialog) {
        EXPECT_EQ(dialog.text(kOperands), "\"Имя\"");
        dialog.Fill(kOperands, "Имя, Łx");
    });
    EXPECT_EQ(doc.Value("total"), "5");
}

TEST_F(ScriptPages, ListBoxKeepsOnlyItsSelectionScript) {
    const Doc doc = Open(Form().List("l", {.options = {"(x)"}, .validate = "1"}));
    TypeScript("changed()");
    Change(doc, "l", [](const Shown& dialog) { EXPECT_EQ(dialog.Click(520).Click(521).text(480), "changed()"); });
    EXPECT_THAT(Scripts(doc, "l"), ElementsAre("", "changed()", "", ""));
    Change(doc, "l", [](const Shown& dialog) { dialog.Click(502); });
    EXPECT_THAT(Scripts(doc, "l"), testing::Each(""));
}

TEST_F(ScriptPages, SignatureLocksAllFieldsOrThoseListed) {
    constexpr int32_t kLock = 586, kWhich = 584, kNames = 585;
    const Doc doc = Open(Form().Text("a").Signature("s", {.format = "mine()"}));
    Change(doc, "s", [](const Shown& dialog) {
        EXPECT_EQ(dialog.text(481), "mine()");
        EXPECT_FALSE(dialog.Click(kLock).enabled(kNames));
    });
    EXPECT_EQ(Scripts(doc, "s")[0], R"(ZVSignature_Format("ALL", new Array (""));)");
    Change(doc, "s", [&](const Shown& dialog) {
        ExpectRefusal(dialog.Choose(kWhich, "all fields except these"), "Please enter one or more field names to lock.",
                      kLock);
        dialog.Fill(kNames, "a");
    });
    EXPECT_EQ(Scripts(doc, "s")[0], R"(ZVSignature_Format("EXCEPT", new Array ("a"));)");
}

}  // namespace
}  // namespace folivo::test
