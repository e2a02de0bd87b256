/*
 * Checks that signature fields hand their events to a separate signature plug-in, cope without
 * one, and keep or refit their appearance. The recorder namespace stands in for the plug-in: it
 * publishes a table of functions that just log their calls. A test that wants it sets
 * options.beforePlugIns ahead of Open, so that the table is there when the plug-ins load. The
 * other tests run with the service absent.
 */
#include "sdk/signature.h"

#include "host/support/tables.h"
#include "plugin/core/base/objects.h"
#include "plugin/fields/types/button_view.h"
#include "plugin/fields/types/signature_field.h"
#include "tests/plugin/fields/content.h"

namespace folivo::test {
namespace {

using namespace forms;

/// A signature plug-in that only notes what it is asked.
namespace recorder {

std::vector<std::string> calls;
// Counted apart from the calls, because the number of repaints is not fixed and would upset the
// exact lists.
int draws = 0;

// The included code makes VisitTable out of the list of operations, and the functions below supply
// the entries.
#define TABLE_OPS "sdk/ops/signature.def"
#define TABLE_VISIT VisitTable
#include "sdk/serve_table.inc"

void SigWidgetDraw(ModelAnnot, PageView, bool) { ++draws; }
// The key is logged as a number, so a space gives "key 32" and Enter "key 13".
void SigWidgetKey(ModelAnnot, PageView, KeyCode key, Modifiers) { calls.push_back("key " + std::to_string(key)); }
void SigWidgetClick(ModelAnnot, PageView, DevPoint, Modifiers, int32_t) { calls.push_back("click"); }
void SigWidgetRightClick(ModelAnnot, PageView, DevPoint, Modifiers, int32_t) { calls.push_back("right click"); }
void SigDocFieldChanged(ModelDoc) { calls.push_back("changed"); }
void SigWidgetProperties(ViewDoc, ObjHandle) { calls.push_back("properties"); }
void SigDocFieldRemoved(ModelDoc) { calls.push_back("removed"); }

void Publish() {
    host::TableBuilder builder;
    VisitTable(builder);
    host::TablePublish(SignatureTable::kName, SignatureTable::kVersion, builder.Finish());
}

}  // namespace recorder

using Signatures = ViewerTest;

TEST_F(Signatures, EventsGoToTheSignaturePlugIn) {
    options.beforePlugIns = recorder::Publish;
    auto doc = Open(Form().Signature("a"));
    // The "x" does not reach the plug-in: only the space and Enter are passed on.
    doc.Click("a").Keys("x \n");
    app().Click(doc.window(), doc.Middle("a"), {.button = host::Application::Button::Right});
    EXPECT_THAT(recorder::calls, ElementsAre("click", "key 32", "key 13", "right click"));
    EXPECT_GT(recorder::draws, 0);
    EXPECT_THAT(alerts, IsEmpty());
}

TEST_F(Signatures, WithoutThePlugInTheActionRunsAndTheUserIsTold) {
    auto doc = Open(Form().Signature("a", {.mouseUp = "app.alert('up')"}));
    // The field's own action runs first and the message follows, so a missing plug-in does not
    // suppress the script.
    SigFieldDoKey(doc.Widget("a"), ' ', {});
    EXPECT_THAT(alerts, ElementsAre("up", "The plug-in required by this 'Signature' field is unavailable."));
}

TEST_F(Signatures, PropertiesReachEveryWidget) {
    options.beforePlugIns = recorder::Publish;
    auto doc = Open(Form().Signature("a", {.widgets = 2, .entries = "/V<</Name(Ada)>>/Opt[(x)]"}));
    EXPECT_THAT(Shown(Rebuilt(doc, "a")), ElementsAre("Ada"));

    WidgetRecord record = SigFieldGetProps(doc.Widget("a"));
    record.backgroundColor = ColorGray(0.5_fx);
    // Set on one widget, the properties reach both and clear the field's value and /Opt. The
    // plug-in hears of it once, and the second widget is checked for the new background and for
    // the absence of the old name.
    SigFieldSetProps(doc.Widget("a"), record);
    EXPECT_THAT(recorder::calls, ElementsAre("changed"));
    EXPECT_EQ(Syntax(doc.Dict("a"), "V") + Syntax(doc.Dict("a"), "Opt"), "nullnull");
    EXPECT_THAT(doc.Appearance("a", 1), AllOf(HasOps("0.5 g 0 0 200 20 re f"), Not(HasSubstr("Ada"))));
}

TEST_F(Signatures, SignedAppearanceIsRefittedNotRebuilt) {
    struct Case {
        std::string content, inner, rect, box;
    };
    const std::string paint = "q 1 0 0 1 0 0.5 cm\n/Sig Do Q", unchanged = "[0 0 1 1]";
    // The box becomes the widget's size divided by the scale at which the inner form fits. For 40
    // by 20 in 200 by 50 the scale is the smaller of 5 and 2.5, which gives 80 by 20; in 80 by 120
    // it is 2, which gives 40 by 60. Zero sizes, a surplus Q, content padded to 258 bytes and
    // "0cm" without a space leave the box as it was.
    const Case cases[] = {
        {paint, "0 0 40 20", "0 0 200 50", "[0 0 80 20]"},
        {paint, "0 0 40 20", "0 0 80 120", "[0 0 40 60]"},
        {paint, "0 0 40 0", "0 0 200 50", unchanged},
        {paint, "0 0 40 20", "0 0 0 50", unchanged},
        {paint + " Q", "0 0 40 20", "0 0 200 50", unchanged},
        {paint + std::string(230, ' '), "0 0 40 20", "0 0 200 50", unchanged},
        {"q 1 0 0 1 0 0.5pt cm /Sig Do Q", "0 0 40 20", "0 0 200 50", "[0 0 80 20]"},
        {"q 1 0 0 1 0 0cm /Sig Do Q", "0 0 40 20", "0 0 200 50", unchanged},
    };
    for (const Case& c : cases) {
        auto doc =
            Open(Form()
                     .Stream(1, "/BBox[0 0 1 1]/Resources<</XObject<</Sig 2 0 R>>>>", c.content)
                     .Stream(2, "/BBox[" + c.inner + "]", "")
                     .Signature("signed", {.rect = c.rect, .entries = "/V<<>>", .widgetEntries = "/AP<</N 1 0 R>>"})
                     .Signature("unsigned"));
        // True means that the field is signed, even where the box stays unchanged; an unsigned
        // field gives false.
        EXPECT_TRUE(SigFieldRefitSigned(doc.Widget("signed")));
        EXPECT_EQ(Syntax(doc.Dict("signed"), "AP/N/BBox"), c.box) << &c - cases;
        EXPECT_FALSE(SigFieldRefitSigned(doc.Widget("unsigned")));
    }
}

}  // namespace
}  // namespace folivo::test
