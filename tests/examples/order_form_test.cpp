#include "tests/support/fixture.h"

namespace folivo::test {
namespace {

class OrderForm : public ViewerTest {
protected:
    Doc doc = OpenFile(Write("order.pdf", ReadFile(SourcePath("examples/order-form.pdf"))));
};

TEST_F(OrderForm, AddsUpAnOrderAndRefusesTooManyTins) {
    doc.Click("tins.breakfast").Keys("2\t1x\t");
    doc.Click("delivery", 1).Click("gift");
    EXPECT_THAT(doc.Appearance("amount.breakfast"), HasSubstr("($17.00)"));
    EXPECT_THAT(doc.Appearance("total"), HasSubstr("($45.00)"));
    EXPECT_THAT(alerts, IsEmpty());

    doc.Click("tins.mint").Keys("21\n");
    EXPECT_THAT(alerts, ElementsAre(HasSubstr("20")));
    EXPECT_EQ(doc.Value("total"), "45");
}

TEST_F(OrderForm, ResetEmptiesIt) {
    doc.Keys("\tAda\t").Click("tins.mint").Keys("3").Click("reset");
    EXPECT_EQ(doc.Value("name"), "");
    EXPECT_THAT(doc.Appearance("total"), HasSubstr("($4.00)"));
}

}  // namespace
}  // namespace folivo::test
