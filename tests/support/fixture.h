// What every test of the plug-in includes.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/errors.h"
#include "sdk/support.h"
#include "tests/support/viewer.h"

// GCC names AddressSanitizer with a macro, clang only as a feature.
#if defined(__SANITIZE_ADDRESS__)
#define FOLIVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FOLIVO_ADDRESS_SANITIZER 1
#endif
#endif

namespace folivo::test {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Whether the sanitizer's allocator stands in for the system's: it keeps what is freed in quarantine, hundreds of
/// megabytes of it, so that memory in use tells little.
#ifdef FOLIVO_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

/// From now on the host operation raises `code`; answers the entry that it displaces. The entry has the operation's own
/// type, which its callers call it through.
template <ErrorCode code = kErrNoMemory, class Table, int Slot, class Result, class... Args>
Proc Break(Op<Table, Slot, Result(Args...)>) {
    return SupTableSetEntry(Table::entries, Slot, reinterpret_cast<Proc>(+[](Args...) -> Result { Raise(code); }));
}

/// `using Commit = ViewerTest;` and then `TEST_F(Commit, ...)`. The host starts with the first Open() or app().
/// host/support/failure.h makes its nth call or allocation fail.
class ViewerTest : public testing::Test, public Viewer {};

}  // namespace folivo::test
