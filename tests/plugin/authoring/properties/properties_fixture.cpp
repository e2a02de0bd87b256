/*
 * Plays the user in dialogs that open while a test runs. The constructor of the fixture installs
 * one hook that looks up the operator for a dialog's id and hands it a Shown, whose methods reveal
 * a control before they use it. Edit and Change register the operator for Field Properties and
 * then run the dialog.
 */
#include "tests/plugin/authoring/properties/properties_fixture.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/pages.h"
#include "plugin/core/base/text.h"

namespace folivo::test {

ui::Window Shown::Reach(int32_t id) const {
    EXPECT_TRUE(dialog_.item(id)) << "no control " << id;
    ui::user::Reveal(dialog_.item(id));
    return dialog_.item(id);
}

std::vector<int32_t> Shown::tabbed() const {
    std::vector<int32_t> indexes;
    for (int32_t index = 0; index < tabs().count(); ++index) {
        if (tabs().hasTab(index)) indexes.push_back(index);
    }
    return indexes;
}

std::vector<std::string> Shown::items(int32_t id) const {
    const auto list = at<ui::List>(id);
    std::vector<std::string> texts;
    for (int32_t index = 0; index < list.count(); ++index) texts.push_back(list.at(index).text);
    return texts;
}

std::string Shown::chosen(int32_t id) const { return at<ui::List>(id).at(at<ui::List>(id).selected()).text; }

const Shown& Shown::Click(int32_t id) const {
    // A disabled control is reported as a failure, but the click is still sent.
    EXPECT_TRUE(enabled(id)) << id;
    ui::user::Click(at(id));
    return *this;
}

const Shown& Shown::Fill(int32_t id, std::string_view text) const {
    EXPECT_TRUE(enabled(id)) << id;
    ui::user::Fill(at(id), text);
    return *this;
}

const Shown& Shown::Choose(int32_t id, std::string_view item) const {
    const int32_t index = at<ui::List>(id).Find(item);
    EXPECT_NE(index, ui::kNoItem) << item;
    ui::user::Choose(at(id), index);
    return *this;
}

bool Shown::Ok() const {
    Click(ui::kOk);
    return !ui::user::IsOpen(dialog_);
}

PropertiesTest::PropertiesTest() {
    ui::Unattended().dialog = [this](ui::Window dialog) {
        // The assertion leaves just this hook, so a dialog without an operator is reported and not
        // operated.
        ASSERT_TRUE(operators.contains(dialog.id())) << "unexpected dialog " << dialog.id();
        // The lookup happens as the dialog opens, so a test may change the operator for an inner
        // dialog while an outer one is running.
        operators[dialog.id()](Shown{dialog});
    };
}

void PropertiesTest::Edit(const Doc& doc, std::vector<ModelAnnot> widgets, Operator operate) {
    bool shown = false;
    // This operator refers to locals of Edit, so a dialog opened later by another route needs an
    // operator of its own.
    operators[forms::dialogs::field_properties::IDD_FIELD_PROPERTIES] = [&](const Shown& dialog) {
        shown = true;
        operate(dialog);
    };
    EXPECT_EQ(Try([&] { forms::WidgetEditProperties(doc.window(), std::move(widgets)); }), std::nullopt);
    // Without this check a dialog that failed to open would let the test pass with its
    // expectations unrun.
    EXPECT_TRUE(shown);
}

void PropertiesTest::Change(const Doc& doc, std::vector<ModelAnnot> widgets, Operator operate) {
    Edit(doc, std::move(widgets), [&](const Shown& dialog) {
        operate(dialog);
        EXPECT_TRUE(dialog.Ok()) << testing::PrintToString(alerts);
    });
}

ModelAnnot PropertiesTest::NewWidget(const Doc& doc) {
    return ModelPageCreateAnnot(forms::AcquiredPage{doc.model(), 0}, kAfterLastAnnot, forms::key::Widget,
                                {300_fx, 120_fx, 400_fx, 100_fx});
}

std::vector<std::string> PropertiesTest::Scripts(const Doc& doc, std::string_view field) {
    using forms::TextStrToUtf8;
    // The bindings follow the order of the returned members; the category and the owner are not
    // passed on.
    const auto [category, owner, f, k, v, c] = forms::FieldGetScripts(doc.model(), doc.Widget(field));
    return {TextStrToUtf8(f), TextStrToUtf8(k), TextStrToUtf8(v), TextStrToUtf8(c)};
}

void PropertiesTest::ExpectRefusal(const Shown& dialog, std::string_view message, int32_t control) {
    EXPECT_FALSE(dialog.Ok()) << message;
    // Emptying the list lets several refusals follow one another, each checked by itself.
    EXPECT_THAT(std::exchange(alerts, {}), ElementsAre(HasSubstr(std::string{message})));
    EXPECT_EQ(ui::FocusedWindow().id(), control) << message;
}

void PropertiesTest::TypeScript(std::string script) {
    using namespace forms::dialogs::script_editor;
    // The script is captured by value because the operator outlives this call.
    operators[IDD_SCRIPT_EDITOR] = [script](const Shown& editor) {
        editor.at(IDC_EDITOR).SetText(script);
        EXPECT_TRUE(editor.Ok());
    };
}

}  // namespace folivo::test
