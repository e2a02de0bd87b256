// What every test of the plug-in includes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/viewer.h"

namespace folivo::test {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// `using Commit = ViewerTest;` and then `TEST_F(Commit, ...)`. The host starts with the first Open() or app().
/// host/support/failure.h makes its nth call or allocation fail.
class ViewerTest : public testing::Test, public Viewer {};

}  // namespace folivo::test
