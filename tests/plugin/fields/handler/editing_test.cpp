#include "plugin/core/base/pages.h"
#include "plugin/core/model/field_node.h"
#include "plugin/fields/handler/drawing.h"
#include "plugin/fields/handler/tab_order.h"
#include "plugin/fields/handler/widget_copy.h"
#include "tests/plugin/fields/handler/filling.h"

namespace folivo::test {
namespace {

using TabOrder = Filling;
using Copying = Filling;
using Refreshing = Filling;

/// The names of the first page's widgets, joined.
std::string OrderOf(const Doc& doc) {
    std::string names;
    for (const ModelAnnot widget : PageAnnotsOfSubtype(AcquiredPage{doc.model(), 0}, key::Widget)) {
        names += FieldGetFullName(widget);
    }
    return names;
}

Form ThreeFields() { return Form().Text("a").Text("b", {.calculate = "event.value = 1"}).Text("c"); }

TEST_F(TabOrder, AMovedWidgetKeepsItsFieldAndItsCalculation) {
    auto doc = Open(ThreeFields());
    for (const auto& [index, order] : {std::pair{0, "bac"}, {2, "acb"}, {-1, "acb"}, {1, "abc"}, {3, "acb"}}) {
        WidgetMoveInTabOrder(doc.view(), doc.Widget("b"), index);
        EXPECT_EQ(OrderOf(doc), order);
    }
    EXPECT_EQ(WidgetTabIndex(doc.view(), doc.Widget("b")), 2);
    doc.Set("a", "5");
    EXPECT_EQ(doc.Value("b"), "1");
}

TEST_F(TabOrder, AWidgetThatCannotBeAddedAgainGoesBackToItsPlace) {
    auto doc = Open(ThreeFields());
    static Proc original;
    static constexpr int kSlot = decltype(ModelPageAddAnnot)::kSlot;
    const auto failOnce = +[](ModelPage, int32_t, ModelAnnot) {
        SupTableSetEntry(DocModelTable::entries, kSlot, original);
        Raise(kErrNoMemory);
    };
    original = SupTableSetEntry(DocModelTable::entries, kSlot, reinterpret_cast<Proc>(failOnce));

    WidgetMoveInTabOrder(doc.view(), doc.Widget("b"), 0);
    EXPECT_EQ(OrderOf(doc), "abc");
    EXPECT_FALSE(FieldNodeHasState(doc.Node("b"), NodeState::Moving));
}

TEST_F(Refreshing, AResizedWidgetGetsAnAppearanceOfItsNewSize) {
    auto doc =
        Open(Form().Text("text", {.value = "kept"}).Text("empty").Button("button").CheckBox("check", {.value = "Yes"}));
    for (const auto& [name, path] : {std::pair{"text", "AP/N/BBox"},
                                     {"empty", "AP/N/BBox"},
                                     {"button", "AP/N/BBox"},
                                     {"check", "AP/N/Yes/BBox"}}) {
        ModelAnnotSetRect(doc.Widget(name), {0_fx, 30_fx, 70_fx, 0_fx});
        WidgetRefreshAppearance(doc.Widget(name));
        EXPECT_EQ(Syntax(doc.Dict(name), path), "[0 0 70 30]") << name;
    }
    EXPECT_THAT(doc.Appearance("text"), HasSubstr("(kept) Tj"));
}

TEST_F(Copying, ACopyWorksInItsNewDocumentWithScriptsActionsAndIcons) {
    auto source = Open(Form()
                           .Stream(1, "/Subtype/Form/BBox[0 0 1 1]", "0 0 1 1 re f")
                           .Text("caf\xE9", Talking({.validate = kSayName}))
                           .Button("icon", {.widgetEntries = "/MK<</TP 1/R 90/I 1 0 R>>"}));
    auto target = Open(Form().Text("other", {.rect = "0 0 20 20"}));
    for (const char* name : {"caf\xE9", "icon"}) {
        const ModelAnnot copy = ViewCopyAnnot(source.window(), source.Widget(name), target.window());
        ModelPageAddAnnot(AcquiredPage{target.model(), 0}, kAfterLastAnnot, copy);
    }
    source.Close();
    target = target.Reopen();

    target.Click("caf\xE9").Keys("x\n");
    EXPECT_THAT(Heard(), ElementsAre("Mouse Down", "Focus", "Mouse Up", "Blur", "Validate"));
    EXPECT_THAT(Data(At(target.Dict("icon"), "MK/I")), HasSubstr("0 0 1 1 re f"));
    EXPECT_EQ(Syntax(target.Dict("icon"), "MK/R"), "90");
}

TEST_F(Copying, ANameThatTheTargetCannotTakeIsRefused) {
    auto source = Open(Form().Text("kind").Text("parent").Text("leaf.kid"));
    auto target = Open(Form().CheckBox("kind").Text("parent.kid").Text("leaf"));
    for (const char* name : {"kind", "parent", "leaf.kid"}) {
        EXPECT_FALSE(ModelAnnotIsValid(WidgetCopyToView(source.window(), source.Widget(name), target.window())))
            << name;
    }
    EXPECT_THAT(target.FieldNames(), ElementsAre("kind", "leaf", "parent.kid"));
}

}  // namespace
}  // namespace folivo::test
