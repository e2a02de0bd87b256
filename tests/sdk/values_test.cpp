#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "sdk/handshake.h"
#include "sdk/text_str.h"
#include "sdk/tracked.h"

namespace folivo {
namespace {

TEST(Fixed, SaturatesWhereAnIntegerWouldOverflowOrTrap) {
    EXPECT_EQ(30000_fx + 30000_fx, Fixed::Max());
    EXPECT_EQ(-30000_fx * 2, Fixed::Min());
    EXPECT_EQ(-Fixed::Min(), Fixed::Max());
    EXPECT_EQ(-1_fx / 0, Fixed::Min());
    EXPECT_EQ(Fixed::FromDouble(1e300), Fixed::Max());
    EXPECT_EQ(Fixed::FromDouble(std::numeric_limits<double>::quiet_NaN()), 0_fx);
    EXPECT_EQ((-1.5_fx).Round(), -1);
    EXPECT_EQ((-1.5_fx).Floor(), -2);
}

TEST(Fixed, TakesTheNearestValueOfADoubleAndHalvesAwayFromZero) {
    constexpr double kStep = 1.0 / 65536;
    for (const auto& [real, raw] : {std::pair{0.49999999999999994 * kStep, 0},
                                    {0.5 * kStep, 1},
                                    {-0.5 * kStep, -1},
                                    {2.75, 180224},
                                    {-2.4999 * kStep, -2}}) {
        EXPECT_EQ(Fixed::FromDouble(real).raw(), raw) << real;
    }
}

struct Thing : Tracked<Thing> {};

TEST(Tracked, AHandleNeverFindsTheObjectThatTookItsSlot) {
    auto first = std::make_unique<Thing>();
    const auto handle = first->handle();
    EXPECT_EQ(Thing::Find(handle), first.get());
    EXPECT_EQ(Thing::Find(nullptr), nullptr);

    first.reset();
    const Thing second;
    EXPECT_EQ(Thing::Find(handle), nullptr);
    EXPECT_EQ(Thing::Find(second.handle()), &second);
    EXPECT_THROW(Thing::From(handle), Raised);
}

}  // namespace
}  // namespace folivo
