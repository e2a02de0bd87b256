#include "plugin/fields/editor/screen.h"

#include "plugin/core/base/atoms.h"
#include "plugin/core/base/color.h"
#include "plugin/fields/editor/text_edit.h"
#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

using namespace forms;
using Screen = ViewerTest;

TEST_F(Screen, FontsTakeTheWholePartOfTheSizeAndFallBackToSansSerif) {
    app();
    EXPECT_EQ(WinFontFromPDFFont(key::TimesBoldItalic, 11.5_fx, false), (ui::Font{ui::Face::Serif, 11, true, true}));
    EXPECT_EQ(WinFontFromPDFFont(key::Kids, 11.5_fx, true), (ui::Font{ui::Face::Sans, 15}));
    EXPECT_EQ(WinFontFromPDFFontName({"ZapfDingbats"}).face, ui::Face::Sans);
    EXPECT_EQ(GenericFontOf(key::Kids, 9).name, "Times");
}

TEST_F(Screen, ColoursAreRoundedAndLimited) {
    const std::pair<ColorValue, ui::Color> cases[] = {
        {ColorGray(0.5_fx), {128, 128, 128}},
        {{ColorSpace::Cmyk, {0.5_fx, 0_fx, 0_fx, 0.75_fx}}, {0, 64, 64}},
        {kNoColor, ui::kWhite},
    };
    for (const auto& [color, expected] : cases) EXPECT_EQ(ColorToColorRef(color), expected);
}

TEST_F(Screen, ClippingNeverCrossesTheEdges) {
    EXPECT_EQ(RectShortClip({0, 0, 10, 10}, {-5, 2, 20, 30}), (DevRect{0, 2, 10, 10}));
    EXPECT_EQ(RectShortClip({0, 0, 10, 10}, {2, -9, 4, -3}), (DevRect{2, -3, 4, -3}));
}

TEST_F(Screen, AnEditorWithoutAWindowStillServesItsClients) {
    app();
    TextEditSetProcs(nullptr);
    std::string heard;
    const auto editor = TextEditNew({.hooks = {.filter =
                                                   [&](TextEdit&, TextEditChange& change) {
                                                       heard += change.text + ' ';
                                                       return true;
                                                   }}},
                                    {}, {});
    TextEditAddClient(*editor, std::make_shared<TextEditClientHooks>(TextEditClientHooks{
                                   .focus = [&](TextEdit&, bool focused) { heard += focused ? "in " : "out "; }}));
    TextEditSetFocus(*editor, true);
    TextEditSetFocus(*editor, true);
    TextEditReplaceSel(*editor, {.text = "typed"});
    TextEditSetFocus(*editor, false);
    TextEditFree(*editor);
    TextEditSetFocus(*editor, true);
    TextEditReplaceSel(*editor, {.text = "unheard"});
    EXPECT_EQ(heard, "in typed out ");
    EXPECT_FALSE(TextEditCanPaste(*editor));

    // A change that the filter refuses goes no further; one that it lets through reaches the editor, which beeps
    // because it may not be edited.
    const auto fixed = TextEditNew(
        {.editable = false, .hooks = {.filter = [](TextEdit&, TextEditChange& change) { return change.text != "no"; }}},
        {}, {});
    TextEditReplaceSel(*fixed, {.text = "no"});
    EXPECT_EQ(beeps, 0);
    TextEditReplaceSel(*fixed, {.text = "yes"});
    EXPECT_EQ(beeps, 1);
}

}  // namespace
}  // namespace folivo::test
