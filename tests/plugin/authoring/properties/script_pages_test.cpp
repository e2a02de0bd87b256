// The pages that write scripts.
#include "tests/plugin/authoring/properties/properties_fixture.h"

namespace folivo::test {
namespace {

using namespace forms::dialogs::field_properties;
namespace pick = forms::dialogs::pick;

using ScriptPages = PropertiesTest;

const std::string kTwoDecimals = "ZVNumber_Format(2, 0, 0, 0, \"\", true);";

TEST_F(ScriptPages, NumberOptionsShowInTheSamplesAndComeBack) {
    Doc doc = Open(Form().Text("a"));
    const auto expectSamples = [](const Shown& dialog) {
        EXPECT_THAT(dialog.items(IDC_NEGATIVE_NUMBERS_STYLE),
                    ElementsAre("-1.234,012 DM", "1.234,012 DM", "(1.234,012 DM)", "(1.234,012 DM)"));
    };
    Change(doc, "a", [&](const Shown& dialog) {
        EXPECT_EQ(dialog.Choose(IDC_CATEGORY, "Number").Fill(IDC_NUMBER_PLACES, "25").text(IDC_NUMBER_PLACES), "10");
        ui::user::Choose(dialog.at(IDC_NEGATIVE_NUMBERS_STYLE), 3);
        expectSamples(dialog.Fill(IDC_NUMBER_PLACES, "3")
                          .Choose(IDC_NUMBER_SEPARATOR_STYLE, "1.234,56")
                          .Choose(IDC_CURRENCY_SYMBOL, "Deutschmark"));
    });
    doc = doc.Reopen();
    EXPECT_THAT(Scripts(doc, "a"), ElementsAre("ZVNumber_Format(3, 2, 3, 0, \" DM\", false);",
                                               "ZVNumber_Keystroke(3, 2, 3, 0, \" DM\", false);", "", ""));
    Edit(doc, "a", [&](const Shown& dialog) {
        expectSamples(dialog);
        EXPECT_EQ(dialog.at<ui::List>(IDC_NEGATIVE_NUMBERS_STYLE).selected(), 3);
    });
}

TEST_F(ScriptPages, EachCategoryWritesItsFormat) {
    const Doc doc = Open(Form().Text("a", {.format = "ZVNumber_Format(4, 0, 0, 0, \"\", true);"}));
    const std::pair<Operator, std::string> cases[] = {
        // The stored number format's four decimals are not taken for a row of the Time list.
        {[](const Shown& d) { d.Choose(IDC_CATEGORY, "Time"); }, "ZVTime_Format(1);"},
        {[](const Shown& d) { d.Choose(IDC_CATEGORY, "Special").Choose(IDC_SPECIAL_FORMATS, "Phone Number"); },
         "ZVSpecial_Format(2);"},
        {[](const Shown& d) { d.Choose(IDC_CATEGORY, "Date").Choose(IDC_DATE_FORMATS, "3-Jan"); },
         "ZVDate_FormatEx(\"d-mmm\")"},
        {[](const Shown& d) { d.Fill(IDC_DATE_FORMAT, "d \"of\" m"); }, R"(ZVDate_FormatEx("d \"of\" m"))"},
        {[](const Shown& d) {
             EXPECT_EQ(d.Choose(IDC_CATEGORY, "Percentage")
                           .Fill(IDC_PERCENT_PLACES, "1")
                           .Choose(IDC_PERCENT_SEPARATOR_STYLE, "1234,56")
                           .text(IDC_SAMPLE),
                       "1234,0%");
         },
         "ZVPercent_Format(1, 3);"},
        {[&](const Shown& d) {
             EXPECT_EQ(d.Choose(IDC_CATEGORY, "Custom").text(IDC_CUSTOM_FORMAT_SCRIPT), "");
             TypeScript("mine()");
             d.Click(IDC_EDIT_FORMAT_SCRIPT);
         },
         "mine()"},
        {[](const Shown& d) { d.Choose(IDC_CATEGORY, "Number").Choose(IDC_CATEGORY, "Custom"); }, "mine()"},
        {[](const Shown& d) { d.Choose(IDC_CATEGORY, "None"); }, ""},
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
        const auto box = dialog.at<ui::Edit>(IDC_CUSTOM_FORMAT_SCRIPT);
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
            dialog.Choose(IDC_CATEGORY, dialog.chosen(IDC_CATEGORY)).Click(IDC_READ_ONLY);
        });
        EXPECT_EQ(Scripts(doc, field), before);
    }
    // Passing through Custom empties the scripts, so going back to Number writes its format anew.
    Change(doc, "rupee",
           [](const Shown& dialog) { dialog.Choose(IDC_CATEGORY, "Custom").Choose(IDC_CATEGORY, "Number"); });
    EXPECT_EQ(Scripts(doc, "rupee")[0], kTwoDecimals);
}

TEST_F(ScriptPages, RangeAndDefaultValueAreChecked) {
    const Doc doc = Open(Form().Text("a"));
    Change(doc, "a", [&](const Shown& dialog) {
        EXPECT_FALSE(dialog.enabled(IDC_VALUE_MUST_BE));
        dialog.Choose(IDC_CATEGORY, "Number")
            .Click(IDC_VALUE_MUST_BE)
            .Fill(IDC_MINIMUM, "5")
            .Choose(IDC_CATEGORY, "Date");
        EXPECT_TRUE(dialog.checked(IDC_NOT_VALIDATED));
        EXPECT_EQ(dialog.text(IDC_MINIMUM), "");

        ExpectRefusal(dialog.Choose(IDC_CATEGORY, "Number").Fill(IDC_TEXT_DEFAULT, "many"), "", IDC_TEXT_DEFAULT);
        dialog.Fill(IDC_TEXT_DEFAULT, "200").Click(IDC_VALUE_MUST_BE).Fill(IDC_MINIMUM, "1,000");
        ExpectRefusal(dialog, "Please enter a valid range.", IDC_MINIMUM);
        ExpectRefusal(dialog.Fill(IDC_MINIMUM, "101").Fill(IDC_MAXIMUM, " 100 "), "Please enter a valid range.",
                      IDC_MINIMUM);
        ExpectRefusal(dialog.Fill(IDC_MINIMUM, ""), "100", IDC_TEXT_DEFAULT);
        dialog.Fill(IDC_TEXT_DEFAULT, "100");
    });
    EXPECT_EQ(Scripts(doc, "a")[2], "ZVRange_Validate(false, 0, true, 100);");
    Edit(doc, "a",
         [&](const Shown& dialog) { ExpectRefusal(dialog.Fill(IDC_TEXT_DEFAULT, "101"), "100", IDC_TEXT_DEFAULT); });
}

TEST_F(ScriptPages, CalculationPairsItsLabelsByMeaning) {
    const Doc doc =
        Open(Form().Text("a", {.value = "2"}).Text("b,c", {.value = "6"}).Text("mean", {.format = kTwoDecimals}));
    Change(doc, "mean", [&](const Shown& dialog) {
        EXPECT_THAT(dialog.items(IDC_CALCULATION),
                    ElementsAre("sum (+)", "average", "product (x)", "minimum", "maximum"));
        ExpectRefusal(dialog.Click(IDC_VALUE_IS_THE), "Please enter one or more field names for this calculation.",
                      IDC_CALCULATED_FIELDS);
        ExpectRefusal(dialog.Fill(IDC_CALCULATED_FIELDS, "a, zz"), "The zz field does not exist, please re-enter.",
                      IDC_CALCULATED_FIELDS);
        dialog.Choose(IDC_CALCULATION, "average").Fill(IDC_CALCULATED_FIELDS, "a, \"b,c\"");
    });
    EXPECT_EQ(Scripts(doc, "mean")[3], R"(ZVSimple_Calculate("AVG", new Array ("a", "b,c"));)");
    EXPECT_EQ(doc.Value("mean"), "4");
    Change(doc, "mean", [](const Shown& dialog) {
        EXPECT_EQ(dialog.chosen(IDC_CALCULATION), "average");
        EXPECT_EQ(dialog.Click(IDC_NOT_CALCULATED).text(IDC_CALCULATED_FIELDS), "");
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
        EXPECT_EQ(ui::FocusedWindow().id(), IDC_CALCULATED_FIELDS);
    });
    EXPECT_EQ(Scripts(doc, "total")[3], R"(ZVSimple_Calculate("SUM", new Array ("a"));)");
}

TEST_F(ScriptPages, PickedNamesAreEscapedAndALongListStaysWhole) {
    Form form;
    form.Text("total", {.format = kTwoDecimals}).Text("a\\\"b", {.value = "1"});
    for (int n = 0; n < 60; ++n) form.Text("line.amount in the row " + std::to_string(n), {.value = "1"});
    const Doc doc = Open(form);
    operators[pick::IDD_PICK] = [](const Shown& dialog) {
        const auto names = dialog.at<ui::List>(pick::IDC_FIELDS);
        EXPECT_EQ(names.at(1).text, "line");
        for (int32_t row = 0; row < names.count() - 1; ++row) {
            if (row != 1) ui::user::DoubleClick(names, row);
        }
    };
    Change(doc, "total", [](const Shown& dialog) {
        EXPECT_THAT(dialog.Click(IDC_VALUE_IS_THE).Click(IDC_PICK_CALCULATED_FIELDS).text(IDC_CALCULATED_FIELDS),
                    testing::StartsWith(R"("a\\\"b", "line.)"));
    });
    EXPECT_EQ(doc.Value("total"), "61");
    Change(doc, "total", [](const Shown& dialog) {
        dialog.Choose(IDC_CALCULATION, "maximum").Choose(IDC_CALCULATION, "sum (+)").Fill(IDC_NUMBER_PLACES, "0");
    });
    EXPECT_EQ(doc.Value("total"), "61");
}

TEST_F(ScriptPages, PickedAndTypedNamesKeepEveryCharacter) {
    // "Имя" in UTF-16 and "Łx" in PDFDocEncoding.
    const Doc doc = Open(Form()
                             .Text("total", {.format = kTwoDecimals})
                             .Text(std::string{"\xFE\xFF\x04\x18\x04\x3C\x04\x4F", 8}, {.value = "2"})
                             .Text("\x95x", {.value = "3"}));
    operators[pick::IDD_PICK] = [](const Shown& dialog) {
        const auto names = dialog.at<ui::List>(pick::IDC_FIELDS);
        const int32_t row = names.Find("Имя");
        ASSERT_NE(row, ui::kNoItem);
        EXPECT_NE(names.Find("Łx"), ui::kNoItem);
        ui::user::DoubleClick(names, row);
    };
    Change(doc, "total", [](const Shown& dialog) {
        EXPECT_EQ(dialog.Click(IDC_VALUE_IS_THE).Click(IDC_PICK_CALCULATED_FIELDS).text(IDC_CALCULATED_FIELDS),
                  "\"Имя\"");
    });
    EXPECT_EQ(Scripts(doc, "total")[3], R"(ZVSimple_Calculate("SUM", new Array ("Имя"));)");
    EXPECT_EQ(doc.Value("total"), "2");
    Change(doc, "total", [](const Shown& dialog) {
        EXPECT_EQ(dialog.text(IDC_CALCULATED_FIELDS), "\"Имя\"");
        dialog.Fill(IDC_CALCULATED_FIELDS, "Имя, Łx");
    });
    EXPECT_EQ(doc.Value("total"), "5");
}

TEST_F(ScriptPages, ListBoxKeepsOnlyItsSelectionScript) {
    const Doc doc = Open(Form().List("l", {.options = {"(x)"}, .validate = "1"}));
    TypeScript("changed()");
    Change(doc, "l", [](const Shown& dialog) {
        EXPECT_EQ(dialog.Click(IDC_SCRIPT_ON_SELECTION_CHANGE)
                      .Click(IDC_EDIT_SELECTION_CHANGE_SCRIPT)
                      .text(IDC_SELECTION_CHANGE_SCRIPT),
                  "changed()");
    });
    EXPECT_THAT(Scripts(doc, "l"), ElementsAre("", "changed()", "", ""));
    Change(doc, "l", [](const Shown& dialog) { dialog.Click(IDC_NOTHING_ON_SELECTION_CHANGE); });
    EXPECT_THAT(Scripts(doc, "l"), testing::Each(""));
}

TEST_F(ScriptPages, SignatureLocksAllFieldsOrThoseListed) {
    const Doc doc = Open(Form().Text("a").Signature("s", {.format = "mine()"}));
    Change(doc, "s", [](const Shown& dialog) {
        EXPECT_EQ(dialog.text(IDC_SIGNED_SCRIPT), "mine()");
        EXPECT_FALSE(dialog.Click(IDC_LOCK).enabled(IDC_LOCKED_FIELDS));
    });
    EXPECT_EQ(Scripts(doc, "s")[0], R"(ZVSignature_Format("ALL", new Array (""));)");
    Change(doc, "s", [&](const Shown& dialog) {
        ExpectRefusal(dialog.Choose(IDC_LOCK_MODE, "all fields except these"),
                      "Please enter one or more field names to lock.", IDC_LOCK);
        dialog.Fill(IDC_LOCKED_FIELDS, "a");
    });
    EXPECT_EQ(Scripts(doc, "s")[0], R"(ZVSignature_Format("EXCEPT", new Array ("a"));)");
}

}  // namespace
}  // namespace folivo::test
