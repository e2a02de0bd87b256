// The frame, the appearance, the options and the actions.
#include "host/resources/dialog_ids.h"
#include "host/support/failure.h"
#include "plugin/core/base/atoms.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/prefs.h"
#include "plugin/core/base/text.h"
#include "plugin/core/model/upcalls.h"
#include "tests/plugin/authoring/properties/properties_fixture.h"
#include "tests/plugin/authoring/sketch.h"

namespace folivo::test {
namespace {

using namespace forms::dialogs::field_properties;
namespace action_buttons = forms::dialogs::action_buttons;
namespace actions = forms::dialogs::actions;
namespace appearance = forms::dialogs::select_appearance;
namespace placement = forms::dialogs::icon_placement;

using Properties = PropertiesTest;

TEST_F(Properties, RefusedEntriesKeepTheDialogOpenOnTheirControl) {
    Doc doc = Open(Form().CheckBox("box").Text("other"));
    Change(doc, "box", [&](const Shown& dialog) {
        // A name made of dots alone counts as no name.
        ExpectRefusal(dialog.Fill(IDC_NAME, "..."), "You must define a name for a field.", IDC_NAME);
        ExpectRefusal(dialog.Fill(IDC_NAME, "other"), "conflicts with an existing field", IDC_NAME);
        // Two entries are wrong at once here. The size is reported first, and the export value
        // once the size has been put right.
        dialog.Fill(IDC_NAME, " a.b.. ").Fill(IDC_SIZE, "3").Fill(IDC_CHECK_EXPORT_VALUE, "Off");
        ExpectRefusal(dialog, "Font size must be between 4 and 144 points.", IDC_SIZE);
        ExpectRefusal(dialog.Fill(IDC_SIZE, "11"), "The export value \"Off\" is a reserved keyword",
                      IDC_CHECK_EXPORT_VALUE);
        // An empty export value is accepted and becomes Yes, which is the value below because the
        // box is checked by default.
        dialog.Fill(IDC_CHECK_EXPORT_VALUE, "").Choose(IDC_CHECK_STYLE, "Star").Click(IDC_CHECK_DEFAULT_CHECKED);
    });
    doc = doc.Reopen();
    // The blanks and the trailing dots of " a.b.. " were removed.
    EXPECT_THAT(doc.FieldNames(), ElementsAre("a.b", "other"));
    EXPECT_EQ(doc.Value("a.b"), "Yes");
    EXPECT_EQ(Syntax(doc.Dict("a.b"), "MK/CA"), "(H)");
}

TEST_F(Properties, FontThatConflictsWithNamesakesIsAskedAbout) {
    Write(PlugInFolder() / "foliform.JPN", "3\tFolivo Forms\n");
    // One of the two widgets is edited, so the other is the namesake whose font would no longer
    // agree.
    const Doc doc = Open(Form().Text("a", {.widgets = 2}));
    Change(doc, "a", [&](const Shown& dialog) {
        // No is answered for this one OK. The usual answer is put back so that the OK at the end
        // of Change goes through.
        const auto usual =
            std::exchange(ui::Unattended().message, [](const ui::MessageBox&) { return ui::Answer::No; });
        EXPECT_FALSE(dialog.Choose(IDC_FONT, "Heisei Mincho").Ok());
        EXPECT_EQ(ui::FocusedWindow().id(), IDC_FONT);
        ui::Unattended().message = usual;
    });
    // The lambda that answered No records nothing, so this single entry comes from the final OK.
    EXPECT_THAT(alerts, ElementsAre(HasSubstr("The font you've chosen conflicts")));
}

TEST_F(Properties, AppearanceIsStoredOnOkAlone) {
    // The description holds U+0416, which must come through edits that do not touch it.
    Doc doc = Open(Form().Text("a", {.entries = "/TU<FEFF0416>/DA(/Helv 11 Tf 0 g)"}));
    ui::Unattended().color = [](ui::Color) { return ui::Color{255, 0, 0}; };
    // The same steps run twice, first cancelled and then confirmed. The checks at the top thus
    // also show that the cancelled run left nothing behind.
    const auto restyle = [](const Shown& dialog) {
        EXPECT_EQ(dialog.text(IDC_SIZE), "11");
        EXPECT_EQ(dialog.items(IDC_FONT).size(), 14u);
        EXPECT_FALSE(dialog.enabled(IDC_BACKGROUND_COLOR_WELL));
        // The box has to be ticked before its well, since the well is disabled until then.
        dialog.Click(IDC_BACKGROUND_COLOR)
            .Click(IDC_BACKGROUND_COLOR_WELL)
            .Click(IDC_BORDER_COLOR)
            .Click(IDC_READ_ONLY);
        dialog.Choose(IDC_WIDTH, "Thick")
            .Choose(IDC_STYLE, "Dashed")
            .Choose(IDC_VISIBILITY, "Hidden but printable")
            .Choose(IDC_SIZE, "Auto");
    };
    Edit(doc, "a", restyle);
    EXPECT_TRUE(ModelDocGetFlags(doc.model()).empty());
    forms::RgbBytes custom;
    // The picked colour is kept in the preferences even though the dialog was cancelled.
    EXPECT_TRUE(forms::Prefs{"General Tab"}.Read("CustomColor-15", custom));

    Change(doc, "a", restyle);
    doc = doc.Reopen();
    const ObjHandle field = doc.Dict("a");
    EXPECT_EQ(Syntax(field, "MK/BG"), "[1 0 0]");
    // T is transparent, as the click on the border box unticked it. Thick is a width of 3, and
    // Auto is a text size of 0.
    EXPECT_EQ(
        doc.Eval("var f = getField('a'); event.value = [f.borderColor, f.borderStyle, f.borderWidth, f.textSize]"),
        "T,dashed,3,0");
    // 36 is 4 for printing plus 32 for not being shown on screen, and 1 is the read-only bit.
    EXPECT_EQ(Syntax(field, "F") + ' ' + Syntax(field, "Ff"), "36 1");
    EXPECT_EQ(ObjGetString(At(field, "TU")), "\xFE\xFF\x04\x16");
}

TEST_F(Properties, AColourThatIsTickedStartsFromOneThatShows) {
    // As the form tool draws a text field: neither border nor background.
    const Doc doc = Open(Form().Text("a", {.widgetEntries = "/F 4"}));
    std::vector<ui::Color> offered;
    ui::Unattended().color = [&](ui::Color initial) {
        offered.push_back(initial);
        // No colour comes back, as from a cancelled chooser, so the field keeps the colour that
        // the chooser was offered.
        return std::nullopt;
    };
    Change(doc, "a", [](const Shown& dialog) {
        EXPECT_FALSE(dialog.checked(IDC_BORDER_COLOR) || dialog.checked(IDC_BACKGROUND_COLOR));
        dialog.Click(IDC_BORDER_COLOR)
            .Click(IDC_BORDER_COLOR_WELL)
            .Click(IDC_BACKGROUND_COLOR)
            .Click(IDC_BACKGROUND_COLOR_WELL);
    });
    EXPECT_THAT(offered, ElementsAre(ui::Color{0, 0, 0}, ui::kWhite));
    // Ticking the boxes was enough to store black and white.
    EXPECT_EQ(Syntax(doc.Dict("a"), "MK/BC") + Syntax(doc.Dict("a"), "MK/BG"), "[0 0 0][1 1 1]");
}

TEST_F(Properties, ControlTabTurnsToThePagesOfTheTypeFromAnywhere) {
    const Doc doc = Open(Form().Text("a"));
    Edit(doc, "a", [](const Shown& dialog) {
        // The first turn starts in the name box and goes from page 0 to page 1.
        ui::user::Type(dialog.at(IDC_NAME), "\t", ui::Modifier::Control);
        std::vector<int32_t> shown{dialog.tabs().current()};
        // The focus is now on the page that came; the pages of other types have no tab.
        for (int turn = 0; turn < 5; ++turn) {
            ui::user::Type(ui::FocusedWindow(), "\t", ui::Modifier::Control);
            shown.push_back(dialog.tabs().current());
        }
        ui::user::Type(dialog.at(IDC_NAME), "\t", {ui::Modifier::Control, ui::Modifier::Shift});
        shown.push_back(dialog.tabs().current());
        // A text field has pages 0, 1, 7, 8, 9 and 10. Five more turns run from 7 to 10 and wrap
        // to 0, and with Shift the turn goes back from 0 to 10.
        EXPECT_THAT(shown, ElementsAre(1, 7, 8, 9, 10, 0, 10));
    });
}

TEST_F(Properties, SeveralWidgetsKeepWhatDiffersAndWasNotSet) {
    const Doc doc =
        Open(Form()
                 .CheckBox("box", {.flags = FieldFlag::ReadOnly, .widgetEntries = "/F 4/MK<</BG[1 0 0]/BC[0]>>"})
                 .Text("text", {.entries = "/DA(/Helv 9 Tf 0 g)", .widgetEntries = "/MK<</BG[0 1 0]>>"}));
    ui::Unattended().color = [](ui::Color) { return ui::Color{0, 0, 255}; };
    Change(doc, {doc.Widget("box"), doc.Widget("text")}, [](const Shown& dialog) {
        // The widgets are of different types, so just the page they share has a tab.
        EXPECT_THAT(dialog.tabbed(), ElementsAre(0));
        // The check box has a border colour and the text field has none, hence neither ticked nor
        // unticked.
        EXPECT_EQ(dialog.at<ui::Check>(IDC_BORDER_COLOR).state(), ui::CheckState::Mixed);
        EXPECT_EQ(dialog.chosen(IDC_FONT), "Zapf Dingbats");
        // Settings that differ are shown blank, and a blank that is left alone changes neither
        // widget.
        EXPECT_EQ(dialog.chosen(IDC_VISIBILITY) + dialog.text(IDC_SIZE), "");
        // These two are the settings that both widgets must take over.
        dialog.Click(IDC_TEXT_COLOR_WELL).Choose(IDC_WIDTH, "Medium");
    });
    const std::string report = "event.value = [f.fillColor, f.borderColor[0], f.textColor, f.borderWidth, f.readonly]";
    // In both reports the text colour is now blue and the width 2. Fill, border colour and
    // read-only state are still each widget's own.
    EXPECT_EQ(doc.Eval("f = getField('box');" + report), "RGB,1,0,0,G,RGB,0,0,1,2,true");
    EXPECT_EQ(doc.Eval("f = getField('text');" + report), "RGB,0,1,0,T,RGB,0,0,1,2,false");
    // The dialog showed the check box's font, but it was not chosen, so the text field keeps Helv
    // at 9.
    EXPECT_THAT(Syntax(doc.Dict("text"), "DA"), HasSubstr("/Helv 9 Tf"));
}

TEST_F(Properties, TypeDecidesThePagesAndChangingItDropsTheScripts) {
    const Doc doc = Open(Form().Text("a", {.validate = "event.rc = true", .format = "ZVTime_Format(1);"}));
    // Page 3 holds the list box options. A text field has no such page, so the dialog opens on
    // page 1, the options of its own type.
    forms::Prefs{"Properties"}.Write("Last Tab", 3);
    Change(doc, "a", [](const Shown& dialog) {
        EXPECT_EQ(dialog.tabs().current(), 1);
        EXPECT_THAT(dialog.tabbed(), ElementsAre(0, 1, 7, 8, 9, 10));
        // Each step turns to a page, changes the type and names the page that should then be in
        // front. An options page gives way to that of the new type (3 to 6, 6 to 5, 4 to 1), a
        // shared page stays (7, 8), and otherwise page 0 comes up, as when the list box loses page
        // 8.
        const struct {
            int32_t from;
            std::string_view type;
            int32_t to;
            std::vector<int32_t> tabs;
        } steps[] = {{8, "List Box", 0, {0, 3, 7, 11}},
                     {3, "Check Box", 6, {0, 6, 7}},
                     {6, "Radio Button", 5, {0, 5, 7}},
                     {5, "Signature", 0, {0, 7, 12}},
                     {7, "Button", 7, {0, 4, 7}},
                     {4, "Text", 1, {0, 1, 7, 8, 9, 10}},
                     {8, "Combo Box", 8, {0, 2, 7, 8, 9, 10}}};
        for (const auto& [from, type, to, tabs] : steps) {
            ui::user::Choose(dialog.tabs(), from);
            dialog.Choose(IDC_TYPE, type);
            EXPECT_EQ(dialog.tabs().current(), to) << type;
            EXPECT_EQ(dialog.tabbed(), tabs) << type;
        }
    });
    EXPECT_EQ(doc.Eval("event.value = getField('a').type"), "combobox");
    // The text field's format and validate scripts are gone although the last type, a combo box,
    // could have them too.
    EXPECT_THAT(Scripts(doc, "a"), testing::Each(""));
    // The page in front at the last OK is remembered for the next run.
    Edit(doc, "a", [](const Shown& dialog) { EXPECT_EQ(dialog.tabs().current(), 8); });
}

TEST_F(Properties, NamesAndDefaultsKeepEveryCharacterTyped) {
    const Doc doc = Open(Form());
    for (const char* name : {"Имя", "Дом"}) {
        // The default is typed with a backslash and an r, which stand for a carriage return in the
        // stored value and are shown as typed when the dialog opens again.
        Change(doc, {NewWidget(doc)},
               [&](const Shown& dialog) { dialog.Fill(IDC_NAME, name).Fill(IDC_TEXT_DEFAULT, "Ω\\r日"); });
    }
    const std::string first{forms::TextStrFromUtf8("Имя").bytes()}, second{forms::TextStrFromUtf8("Дом").bytes()};
    // The names come back in order of their characters, not of creation.
    EXPECT_THAT(doc.FieldNames(), ElementsAre(second, first));
    // The name is stored as UTF-16, high byte first, behind the mark FE FF: 0418, 043C, 044F.
    EXPECT_EQ(Syntax(doc.Dict(first), "T"), Literal("\xFE\xFF\x04\x18\x04\x3C\x04\x4F"));
    EXPECT_EQ(doc.Value(second), "Ω\r日");
    Edit(doc, first,
         [](const Shown& dialog) { EXPECT_EQ(dialog.text(IDC_NAME) + dialog.text(IDC_TEXT_DEFAULT), "ИмяΩ\\r日"); });
}

TEST_F(Properties, NewFieldStartsFromTheLastOneOfItsType) {
    const Doc doc = Open(Form());
    Change(doc, {NewWidget(doc)}, [](const Shown& dialog) {
        dialog.Fill(IDC_NAME, "go").Choose(IDC_TYPE, "Button");
        // Changing the type of a new field brings in the starting values of that type. Font and
        // size are joined here, so the text reads "Helvetica Bold12".
        EXPECT_EQ(dialog.chosen(IDC_FONT) + dialog.text(IDC_SIZE), "Helvetica Bold12");
        EXPECT_EQ(dialog.chosen(IDC_HIGHLIGHT) + dialog.chosen(IDC_LAYOUT), "PushText only");
        EXPECT_FALSE(dialog.enabled(IDC_REQUIRED));
        dialog.Choose(IDC_TYPE, "Radio Button");
        EXPECT_EQ(dialog.chosen(IDC_RADIO_STYLE) + dialog.chosen(IDC_STYLE), "CircleInset");
        // A radio button does not let its text size be set.
        EXPECT_FALSE(dialog.enabled(IDC_SIZE));
        dialog.Choose(IDC_TYPE, "Text")
            .Click(IDC_MULTI_LINE)
            .Choose(IDC_TEXT_ALIGNMENT, "Right")
            .Choose(IDC_FONT, "Times Bold")
            .Click(IDC_BORDER_COLOR);
        dialog.Fill(IDC_SHORT_DESCRIPTION, "Tip")
            .Fill(IDC_TEXT_DEFAULT, "first")
            .Click(IDC_LIMIT_OF)
            .Fill(IDC_LIMIT, "2x0");
    });
    EXPECT_EQ(doc.Value("go"), "first");
    EXPECT_EQ(Syntax(doc.Dict("go"), "MaxLen") + Syntax(doc.Dict("go"), "TU"), "20(Tip)");

    Edit(doc, {NewWidget(doc)}, [](const Shown& dialog) {
        // Type, font, alignment, the multi-line setting and the border colour carry over from the
        // field just made.
        EXPECT_EQ(dialog.chosen(IDC_TYPE) + dialog.chosen(IDC_FONT) + dialog.chosen(IDC_TEXT_ALIGNMENT),
                  "TextTimes BoldRight");
        EXPECT_TRUE(dialog.checked(IDC_MULTI_LINE) && dialog.checked(IDC_BORDER_COLOR));
        EXPECT_FALSE(dialog.checked(IDC_BACKGROUND_COLOR));
        // The default value belongs to one field and is not carried over.
        EXPECT_EQ(dialog.text(IDC_TEXT_DEFAULT), "");
    });
    // The second widget was cancelled and has been removed from the page, so the first is the one
    // left.
    EXPECT_EQ(ObjArrayLength(At(doc.Page(0), "Annots")), 1);
}

TEST_F(Properties, ANewFieldWhosePropertiesAreCancelledLeavesTheDocumentUnmodified) {
    const Doc doc = Open(Form());
    EXPECT_TRUE(app().Execute("FoliForm:WidgetTool"));
    // Draws a field with the tool, which opens Field Properties, and answers whether the document
    // then counts as modified. The tool is chosen once and serves both drags.
    const auto drawOut = [&] {
        app().Drag(doc.window(), {0, {100_fx, 700_fx}}, {{200_fx, 670_fx}});
        return ModelDocGetFlags(doc.model()).has(DocFlag::Modified);
    };
    // An operator that does nothing leaves the dialog to be cancelled.
    operators[IDD_FIELD_PROPERTIES] = [](const Shown&) {};
    EXPECT_FALSE(drawOut());
    EXPECT_THAT(forms::PageAnnotsOfSubtype(forms::AcquiredPage{doc.model(), 0}, forms::key::Widget), IsEmpty());
    operators[IDD_FIELD_PROPERTIES] = [](const Shown& dialog) { EXPECT_TRUE(dialog.Fill(IDC_NAME, "drawn").Ok()); };
    EXPECT_TRUE(drawOut());
    // The drag ran downwards from 700 to 670, and the rectangle is stored with its lower edge
    // first.
    EXPECT_EQ(Syntax(doc.Dict("drawn"), "Rect"), "[100 670 200 700]");
}

TEST_F(Properties, AnOkThatChangesNeitherDefaultNorKindLeavesTheValueFilledIn) {
    const std::vector<std::string> items{"(a)", "(b)", "(c)"};
    // Each case starts with the value b. The last member is the default as it must be found
    // afterwards: "null" for no entry, which is not the same as "()", an entry that is empty.
    const struct {
        std::string label;
        Form form;
        std::string defaultValue;
    } cases[] = {
        {"combo", Form().Combo("c", {.value = "b", .options = items}), "null"},
        {"list", Form().List("c", {.value = "b", .options = items}), "null"},
        {"combo without items", Form().Combo("c", {.value = "b"}), "null"},
        {"text", Form().Text("c", {.value = "b"}), "null"},
        {"text with an empty default", Form().Text("c", {.value = "b", .defaultValue = ""}), "()"},
        {"text with a default", Form().Text("c", {.value = "b", .defaultValue = "d"}), "(d)"},
        {"combo with a default", Form().Combo("c", {.value = "b", .defaultValue = "a", .options = items}), "(a)"},
        {"list with a default", Form().List("c", {.value = "b", .defaultValue = "c", .options = items}), "(c)"},
    };
    for (const auto& [label, form, defaultValue] : cases) {
        SCOPED_TRACE(label);
        const Doc doc = Open(form);
        Change(doc, "c", [&](const Shown& dialog) {
            // The label also steers the check: it has to begin with text, list or combo to match
            // the type of the form's field.
            if (label.starts_with("text")) return;
            const auto list = dialog.at<ui::List>(label.starts_with("list") ? IDC_LIST_ITEMS : IDC_COMBO_ITEMS);
            // The selected item is the default, so nothing is selected when the field has none.
            // The value b must not be selected in its place, or OK would store it as the default.
            EXPECT_EQ(list.selected() == ui::kNoItem, defaultValue == "null");
        });
        EXPECT_EQ(doc.Value("c"), "b");
        EXPECT_EQ(Syntax(doc.Dict("c"), "DV"), defaultValue);
        // The drawn text must still be the value and not the default.
        EXPECT_THAT(doc.Appearance("c"), HasSubstr("(b) Tj"));
    }
}

TEST_F(Properties, AnOkThatChangesTheDefaultPutsTheValueBackToIt) {
    const std::vector<std::string> items{"(a)", "(b)", "(c)"};
    const Doc doc = Open(Form()
                             .Text("t", {.value = "typed", .defaultValue = ""})
                             .List("l", {.value = "b", .defaultValue = "c", .options = items}));
    // The default goes from empty to "new", which replaces what was typed into the field.
    Change(doc, "t", [](const Shown& dialog) { dialog.Fill(IDC_TEXT_DEFAULT, "new"); });
    EXPECT_EQ(doc.Value("t"), "new");
    // Selecting an item in the list makes it the default, so the value b gives way to a.
    Change(doc, "l", [](const Shown& dialog) { ui::user::Choose(dialog.at<ui::List>(IDC_LIST_ITEMS), 0); });
    EXPECT_EQ(doc.Value("l"), "a");
}

TEST_F(Properties, AChoiceThatTheArrowKeysPassIsMadeOnlyWhenTheFocusLeavesOrReturnIsPressed) {
    const Doc doc =
        Open(Form().Text("a", {.calculate = "event.value = 1"}).Button("b", {.widgetEntries = "/MK<</CA(Go)>>"}));
    Change(doc, "a", [](const Shown& dialog) {
        dialog.at(IDC_TYPE).Focus();
        // Up and Down pass another type and return to Text. Had the type changed on the way, the
        // calculate script would have been dropped.
        ui::user::Press(dialog.at(IDC_TYPE), ui::Key::Up);
        ui::user::Press(dialog.at(IDC_TYPE), ui::Key::Down);
        ui::user::Type(dialog.at(IDC_TYPE), "\t");
        EXPECT_EQ(dialog.chosen(IDC_TYPE), "Text");
    });
    EXPECT_EQ(Scripts(doc, "a")[3], "event.value = 1");

    Edit(doc, "a", [](const Shown& dialog) {
        dialog.at(IDC_TYPE).Focus();
        ui::user::Press(dialog.at(IDC_TYPE), ui::Key::Up);
        // Page 12 belongs to the signature type. It must not appear while the arrow keys are still
        // moving, but once Tab has moved the focus away.
        EXPECT_THAT(dialog.tabbed(), Not(testing::Contains(12)));
        ui::user::Type(dialog.at(IDC_TYPE), "\t");
        EXPECT_THAT(dialog.tabbed(), testing::Contains(12));
    });

    Edit(doc, "b", [&](const Shown& dialog) {
        dialog.at(IDC_LAYOUT).Focus();
        ui::user::Press(dialog.at(IDC_LAYOUT), ui::Key::Down);
        ui::user::Press(dialog.at(IDC_LAYOUT), ui::Key::Down);
        // The caption box still follows the old layout, as the choice is not made yet.
        EXPECT_TRUE(dialog.enabled(IDC_CAPTION));
        // Return makes the pending choice and confirms the dialog in one stroke.
        ui::user::Type(dialog.at(IDC_LAYOUT), "\n");
        EXPECT_FALSE(ui::user::IsOpen(dialog.window()));
    });
    // TP 2 is the layout that the second Down reached, and the one passed on the way has not cost
    // the button its caption.
    EXPECT_EQ(Syntax(doc.Dict("b"), "MK/CA") + Syntax(doc.Dict("b"), "MK/TP"), "(Go)2");
}

TEST_F(Properties, AnAltLetterThatNoControlUsesTypesNothingAndBeeps) {
    const Doc doc = Open(Form().Text("a"));
    Change(doc, "a", [&](const Shown& dialog) {
        // No control answers to Alt+Q. The q must not end up in the name, and the user hears one
        // beep.
        ui::user::Type(dialog.at(IDC_NAME), "q", ui::Modifier::Alt);
        EXPECT_EQ(dialog.text(IDC_NAME), "a");
        EXPECT_EQ(beeps, 1);
        // Alt+R belongs to the read-only box, which it ticks from within the name box and without
        // a beep.
        ui::user::Type(dialog.at(IDC_NAME), "r", ui::Modifier::Alt);
        EXPECT_TRUE(dialog.checked(IDC_READ_ONLY));
        EXPECT_EQ(beeps, 1);
    });
    EXPECT_EQ(doc.Eval("event.value = getField('a').readonly"), "true");
}

TEST_F(Properties, MultiLinePasswordAndFormatExcludeOneAnother) {
    const Doc doc = Open(Form().Text("a", {.flags = FieldFlag::Multiline, .entries = "/Q 2"}));
    Change(doc, "a", [](const Shown& dialog) {
        EXPECT_FALSE(dialog.enabled(IDC_PASSWORD));
        // A format category switches multi-line off and locks it.
        dialog.Choose(IDC_CATEGORY, "Date");
        EXPECT_FALSE(dialog.checked(IDC_MULTI_LINE) || dialog.enabled(IDC_MULTI_LINE));
        // Without a category the password box is free again, and ticking it locks both multi-line
        // and alignment.
        dialog.Choose(IDC_CATEGORY, "None").Click(IDC_PASSWORD);
        EXPECT_FALSE(dialog.enabled(IDC_MULTI_LINE) || dialog.enabled(IDC_TEXT_ALIGNMENT));
    });
    // The field started out aligned to the right (Q 2); as a password it is stored aligned to the
    // left.
    EXPECT_EQ(doc.Eval("var f = getField('a'); event.value = [f.multiline, f.password, f.alignment]"),
              "false,true,left");
}

TEST_F(Properties, ItemsAreAddedMovedSortedAndDeleted) {
    const Doc doc = Open(Form().Combo("c", {.defaultValue = "2", .options = {"(pear)", "[(2)(Fig)]"}}));
    Change(doc, "c", [](const Shown& dialog) {
        // The default, 2, is an export value and selects the item Fig. Text and export value are
        // joined in this check.
        EXPECT_EQ(dialog.text(IDC_COMBO_ITEM) + dialog.text(IDC_COMBO_EXPORT_VALUE), "Fig2");
        // Items are compared without regard to case, so PEAR counts as the existing pear and
        // cannot be added.
        EXPECT_FALSE(dialog.Fill(IDC_COMBO_ITEM, "PEAR").enabled(IDC_COMBO_ADD));
        dialog.Fill(IDC_COMBO_ITEM, "apple").Fill(IDC_COMBO_EXPORT_VALUE, "1").Click(IDC_COMBO_ADD);
        EXPECT_EQ(dialog.text(IDC_COMBO_ITEM), "");
        // The new item went below Fig and was selected, so Up moves it between pear and Fig.
        EXPECT_THAT(dialog.Click(IDC_COMBO_UP).items(IDC_COMBO_ITEMS), ElementsAre("pear", "apple", "Fig"));
        // The sort ignores case; by character codes Fig would come before apple.
        EXPECT_THAT(dialog.Click(IDC_COMBO_SORT_ITEMS).items(IDC_COMBO_ITEMS), ElementsAre("apple", "Fig", "pear"));
        EXPECT_EQ(dialog.chosen(IDC_COMBO_ITEMS), "apple");
        dialog.Fill(IDC_COMBO_ITEM, "Grape").Fill(IDC_COMBO_EXPORT_VALUE, "").Click(IDC_COMBO_ADD);
        // While sorting is on, items cannot be moved by hand. Grape was put in its place between
        // Fig and pear.
        EXPECT_FALSE(dialog.enabled(IDC_COMBO_UP));
        // Deleting the last item selects the one before it.
        EXPECT_EQ(dialog.Choose(IDC_COMBO_ITEMS, "pear").Click(IDC_COMBO_DELETE).chosen(IDC_COMBO_ITEMS), "Grape");
        dialog.Choose(IDC_COMBO_ITEMS, "apple").Click(IDC_COMBO_EDITABLE);
    });
    // An item without an export value is stored as a plain string, not as a pair.
    EXPECT_EQ(Syntax(doc.Dict("c"), "Opt"), "[[(1) (apple)] [(2) (Fig)] (Grape)]");
    // The item selected at OK is the default, and the value is its export value, not its text.
    EXPECT_EQ(doc.Value("c"), "1");
    EXPECT_EQ(doc.Eval("event.value = getField('c').editable"), "true");
}

TEST_F(Properties, ItemsOutsideTheHostEncodingSurviveAnUnrelatedChange) {
    const Doc doc = Open(Form().List("l", {.options = {"<FEFF0416>"}}));
    // Ticking read-only has nothing to do with the items, but OK goes through them all the same.
    Change(doc, "l", [](const Shown& dialog) { dialog.Click(IDC_READ_ONLY); });
    EXPECT_EQ(ObjGetString(At(doc.Dict("l"), "Opt/0")), "\xFE\xFF\x04\x16");
}

TEST_F(Properties, FailureWhileWritingIsPassedOnAndLeavesCalculationOn) {
    const Doc doc = Open(Form().Text("a"));
    const ModelAnnot widget = doc.Widget("a");
    int raised = 0;
    // Failures are tried at every twentieth call, so that they strike at different stages of the
    // work.
    for (int nth = 20; nth <= 200; nth += 20) {
        operators[IDD_FIELD_PROPERTIES] = [&](const Shown& dialog) {
            dialog.Ok();
            // The failure is armed after OK, so it strikes what follows the dialog and not the
            // dialog itself.
            host::gCallFailure.Arm(nth);
        };
        raised += Try([&] { forms::WidgetEditProperties(doc.window(), {widget}); }).has_value();
        // Disarmed before the script runs, which could otherwise meet the failure itself.
        host::gCallFailure.Arm(0);
        EXPECT_EQ(doc.Eval("event.value = calculate"), "true") << nth;
    }
    // Not every round has to fail, but with no failure at all the test would prove nothing.
    EXPECT_GT(raised, 0);
}

TEST_F(Properties, StayClosedForADocumentThatForbidsEditing) {
    const std::string path = folder() / "locked.pdf";
    RunProgram({"qpdf", "--encrypt", "", "owner", "256", "--modify=none", "--",
                Write("plain.pdf", Form().Text("a").Bytes()), path});
    const Doc doc = OpenFile(path);
    // Opening the dialog at all is the failure here, so this operator reports it.
    operators[IDD_FIELD_PROPERTIES] = [](const Shown&) { ADD_FAILURE(); };
    forms::WidgetEditProperties(doc.window(), {doc.Widget("a")});
}

class ButtonProperties : public PropertiesTest {
protected:
    void OfferFile(const std::string& path) {
        // The path is captured by value because the hook stays installed after this call.
        ui::Unattended().file = [path](const ui::FileChooser&) { return path; };
        operators[appearance::IDD_SELECT_APPEARANCE] = [](const Shown& dialog) {
            dialog.Click(appearance::IDC_BROWSE).Ok();
        };
    }

    // The button is highlighted by Push, starts with captions for the Up and Down faces, and has a
    // layout (TP 2) with both icon and caption.
    Doc doc = Open(Form().Button("b", {.widgetEntries = "/H/P/MK<</CA(Old)/AC(Down)/TP 2>>"}));
};

TEST_F(ButtonProperties, TypedCaptionSurvivesAChangeOfFaceOrHighlight) {
    Change(doc, "b", [](const Shown& dialog) {
        // Turning to the Down face replaces the text in the box, so New has to be put away for the
        // Up face first.
        EXPECT_EQ(dialog.Fill(IDC_CAPTION, "New").Choose(IDC_BUTTON_FACE_WHEN, "Down").text(IDC_CAPTION), "Down");
        dialog.Choose(IDC_BUTTON_FACE_WHEN, "Rollover").Fill(IDC_CAPTION, "Over");
    });
    const ObjHandle looks = At(doc.Dict("b"), "MK");
    // CA, AC and RC are the captions of the Up, Down and Rollover faces.
    EXPECT_EQ(Syntax(looks, "CA") + Syntax(looks, "AC") + Syntax(looks, "RC"), "(New)(Down)(Over)");

    Change(doc, "b", [](const Shown& dialog) {
        // Invert has the Up face alone, so the dialog goes back to it and must show the caption
        // typed there.
        dialog.Fill(IDC_CAPTION, "Typed").Choose(IDC_BUTTON_FACE_WHEN, "Down").Choose(IDC_HIGHLIGHT, "Invert");
        EXPECT_THAT(dialog.items(IDC_BUTTON_FACE_WHEN), ElementsAre("Up"));
        EXPECT_EQ(dialog.text(IDC_CAPTION), "Typed");
    });
    // The Down caption went with the face that the new highlight does not have.
    EXPECT_EQ(Syntax(doc.Dict("b"), "MK/CA") + Syntax(doc.Dict("b"), "MK/AC"), "(Typed)null");

    Change(doc, "b", [](const Shown& dialog) { dialog.Fill(IDC_CAPTION, "Пуск"); });
    EXPECT_EQ(Syntax(doc.Dict("b"), "MK/CA"), Literal("\xFE\xFF\x04\x1F\x04\x43\x04\x41\x04\x3A"));
    Edit(doc, "b", [](const Shown& dialog) { EXPECT_EQ(dialog.text(IDC_CAPTION), "Пуск"); });
}

TEST_F(ButtonProperties, IconThatCannotBeReadLeavesTheEarlierOne) {
    Change(doc, "b", [&](const Shown& dialog) {
        // There is no icon to clear yet.
        EXPECT_FALSE(dialog.enabled(IDC_CLEAR_ICON));
        OfferFile(Write("icon.pdf", Form().PageContent(0, "0 0 9 9 re f").Bytes()));
        dialog.Click(IDC_SELECT_ICON);
        // The second file is no document. It must raise the alert and leave the icon taken from
        // the first.
        OfferFile(Write("broken.pdf", "no icon"));
        dialog.Click(IDC_SELECT_ICON).Choose(IDC_LAYOUT, "Icon only");
        EXPECT_THAT(alerts, ElementsAre("The file could not be opened."));
    });
    EXPECT_THAT(Data(At(doc.Dict("b"), "MK/I")), HasSubstr("0 0 9 9 re f"));
    // A layout without text drops the caption at OK.
    EXPECT_EQ(Syntax(doc.Dict("b"), "MK/CA"), "null");

    // A layout without an icon locks the button that clears it, and OK then removes the stored
    // icon.
    Change(doc, "b",
           [](const Shown& dialog) { EXPECT_FALSE(dialog.Choose(IDC_LAYOUT, "Text only").enabled(IDC_CLEAR_ICON)); });
    EXPECT_EQ(Syntax(doc.Dict("b"), "MK/I"), "null");
}

TEST_F(ButtonProperties, AnIconIsPreviewedAsAFaceOnTheButtonsBackground) {
    const DevRect bounds{0, 0, 200, 400};
    // The chooser's preview paints itself; the page's is painted by its dialog.
    const auto paint = [&](ui::Window painter, int32_t preview) {
        Sketch sketch;
        painter.Send(ui::msg::Paint{preview, sketch, bounds});
        return sketch;
    };
    // A wide page, which is fitted whole into the middle.
    const std::string wide =
        Write("wide.pdf", Form().PageEntries(0, "/MediaBox[0 0 100 50]").PageContent(0, "0 0 9 9 re f").Bytes());
    ui::Unattended().file = [&](const ui::FileChooser&) { return wide; };
    // A component of 0.8 becomes 204 of 255. A button without a background colour gives a white
    // face.
    const std::pair<std::string, ui::Color> kCases[] = {{"/BG[1 0.8 0]", {255, 204, 0}}, {"", ui::kWhite}};
    for (const auto& [background, shown] : kCases) {
        SCOPED_TRACE(background);
        const Doc button = Open(Form().Button("c", {.widgetEntries = "/F 4/MK<</TP 1" + background + ">>"}));
        operators[appearance::IDD_SELECT_APPEARANCE] = [&](const Shown& chooser) {
            const Sketch preview =
                paint(chooser.Click(appearance::IDC_BROWSE).at(appearance::IDC_PREVIEW), appearance::IDC_PREVIEW);
            // The page on the button's background, and around it the dialog, so that the page's edges show.
            EXPECT_THAT(preview.fills, ElementsAre(std::pair(bounds, ui::ColorOf(ui::ThemeColor::Face)),
                                                   std::pair(DevRect{0, 150, 200, 250}, shown)));
            EXPECT_THAT(preview.pictures, ElementsAre(DevRect{0, 150, 200, 250}));
            chooser.Ok();
        };
        Edit(button, "c", [&](const Shown& dialog) {
            dialog.Click(IDC_SELECT_ICON);
            EXPECT_THAT(paint(dialog.window(), IDC_ICON_PREVIEW).pictures, ElementsAre(DevRect{0, 150, 200, 250}));
        });
    }
}

TEST_F(ButtonProperties, IconPlacementIsStoredInWholePercents) {
    Change(doc, "b", [&](const Shown& properties) {
        operators[placement::IDD_ICON_PLACEMENT] = [](const Shown& dialog) {
            EXPECT_EQ(dialog.text(placement::IDC_POSITION), "(50, 50)");
            // A stretched icon fills the whole space, so there is no position left to set.
            EXPECT_FALSE(dialog.Choose(placement::IDC_SCALE_HOW, "Non-proportionally")
                             .enabled(placement::IDC_HORIZONTAL_POSITION));
            // An icon that is not scaled has no way of scaling to choose.
            EXPECT_FALSE(dialog.Choose(placement::IDC_SCALE_WHEN, "Never").enabled(placement::IDC_SCALE_HOW));
            dialog.Choose(placement::IDC_SCALE_WHEN, "Too Big");
            ui::user::Choose(dialog.at(placement::IDC_HORIZONTAL_POSITION), 33);
            // The bar counts from the top and the position from the bottom, so 100 gives 0.
            ui::user::Choose(dialog.at(placement::IDC_VERTICAL_POSITION), 100);
            dialog.Ok();
        };
        properties.Click(IDC_ADVANCED_LAYOUT);
        // The second visit must find the values of the first, although Field Properties has not
        // been confirmed yet.
        operators[placement::IDD_ICON_PLACEMENT] = [](const Shown& dialog) {
            EXPECT_EQ(dialog.text(placement::IDC_POSITION), "(33, 0)");
            // Reset changes what the dialog shows, but this visit ends without OK, so the stored
            // placement remains that of the first.
            EXPECT_EQ(dialog.Click(placement::IDC_RESET).chosen(placement::IDC_SCALE_WHEN), "Always");
        };
        properties.Click(IDC_ADVANCED_LAYOUT);
    });
    // 33 percent is stored as 0.33. The two names stand for stretching (S /A) and for scaling an
    // icon that is too big (SW /B).
    EXPECT_EQ(Syntax(doc.Dict("b"), "MK/IF"), "<</A [0.33 0] /S /A /SW /B>>");
}

class Actions : public PropertiesTest {
protected:
    void AddScript(const Shown& dialog, const std::string& script) {
        // Add opens the action editor, and its edit button opens the script editor. Both operators
        // have to be in place before the click.
        TypeScript(script);
        operators[host::dialogs::action_editor::IDD_ACTION_EDITOR] = [](const Shown& editor) {
            editor.Choose(host::dialogs::action_editor::IDC_TYPE, "JavaScript")
                .Click(host::dialogs::action_editor::IDC_EDIT)
                .Ok();
        };
        dialog.Click(action_buttons::IDC_ADD);
    }
};

TEST_F(Actions, AreAddedEditedAndReorderedForEachTrigger) {
    Doc doc = Open(Form().Button("b", {.widgetEntries = "/F 4/A<</S/Unheard>>"}));
    Change(doc, "b", [&](const Shown& dialog) {
        // An action of an unknown kind is listed by its name but cannot be edited.
        EXPECT_FALSE(dialog.Choose(IDC_ACTIONS, "Unheard").enabled(action_buttons::IDC_EDIT));
        AddScript(dialog, "console.println('one')");
        AddScript(dialog, "console.println('two')");
        // A new action goes to the end and is selected, so it cannot move further down.
        EXPECT_FALSE(dialog.enabled(action_buttons::IDC_DOWN));
        TypeScript("console.println('first')");
        // Up puts two before one, and the edit turns two into first. Deleting the unknown action
        // then leaves first and one.
        dialog.Click(action_buttons::IDC_UP)
            .Click(action_buttons::IDC_EDIT)
            .Choose(IDC_ACTIONS, "Unheard")
            .Click(action_buttons::IDC_DELETE);
        // Nothing is selected after the deletion.
        EXPECT_FALSE(dialog.enabled(action_buttons::IDC_DELETE));
        // Each trigger has a list of its own, and that of Mouse Down is still empty.
        EXPECT_THAT(dialog.Choose(IDC_TRIGGERS, "Mouse Down").items(IDC_ACTIONS), IsEmpty());
        AddScript(dialog, "console.println('down')");
    });
    doc.Reopen().Click("b");
    // A click fires Mouse Down before the two actions of Mouse Up, which run in the order of the
    // list.
    EXPECT_THAT(console, testing::ContainsRegex("down\\s+first\\s+one"));
}

TEST_F(Actions, OfAPageAreKeptOnOkAlone) {
    const Doc doc = Open(Form());
    for (const bool accept : {false, true}) {
        operators[actions::IDD_ACTIONS] = [&](const Shown& dialog) {
            EXPECT_EQ(dialog.window().text(), "Page Actions");
            AddScript(dialog.Choose(IDC_TRIGGERS, "Page Close"), "1");
            // Without OK the dialog is cancelled when the operator returns, and the page must stay
            // without the action.
            if (accept) dialog.Ok();
        };
        EXPECT_EQ(forms::PageActionsRun(doc.window(), forms::AcquiredPage{doc.model(), 0}), accept);
        EXPECT_EQ(Syntax(doc.Page(0), "AA/C/JS"), accept ? "(1)" : "null");
    }
}

TEST_F(Actions, AnEditedOrAddedScriptStaysOnlyWithOkAndCancelLeavesTheDocumentUnmodified) {
    const std::string script = "<</S/JavaScript/JS(old)>>";
    for (const bool accept : {false, true}) {
        Doc doc =
            Open(Form().Button("b", {.widgetEntries = "/F 4/A" + script}).PageEntries(0, "/AA<</O" + script + ">>"));
        // Changes the script that is already there and adds another, for the button and the page
        // alike.
        const auto operate = [&](const Shown& dialog, const char* trigger) {
            // The edit button opens the script editor directly for a script action, so its answer
            // is set first; AddScript then replaces it for the added one.
            TypeScript("edited()");
            dialog.Choose(IDC_TRIGGERS, trigger).Choose(IDC_ACTIONS, "JavaScript").Click(action_buttons::IDC_EDIT);
            AddScript(dialog, "added()");
            if (accept) {
                EXPECT_TRUE(dialog.Ok());
            }
        };
        Edit(doc, "b", [&](const Shown& dialog) { operate(dialog, "Mouse Up"); });
        operators[actions::IDD_ACTIONS] = [&](const Shown& dialog) { operate(dialog, "Page Open"); };
        forms::PageActionsRun(doc.window(), forms::AcquiredPage{doc.model(), 0});

        // The parentheses within the script are escaped when the string is written out.
        const std::string first = accept ? "(edited\\(\\))" : "(old)";
        EXPECT_EQ(Syntax(doc.Dict("b"), "A/JS") + Syntax(doc.Page(0), "AA/O/JS"), first + first);
        // The added action hangs from the first by its Next entry.
        EXPECT_EQ(Syntax(doc.Dict("b"), "A/Next/JS") + Syntax(doc.Page(0), "AA/O/Next/JS"),
                  accept ? "(added\\(\\))(added\\(\\))" : "nullnull");
        // The inner editors were confirmed in both rounds, so the outer dialog must hold the
        // changes back until its own OK.
        EXPECT_EQ(ModelDocGetFlags(doc.model()).has(DocFlag::Modified), accept);
    }
}

}  // namespace
}  // namespace folivo::test
