// Work beside the caller: on a thread of its own, or here when the system gives none.
#include "addressspacelimit.h"
#include "objectlist/threadorhere.h"

#include <gtest/gtest.h>

namespace duebell {
namespace {

// 0 when the work's stand-in ran here and no thread was given.
int RanHere() {
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    const std::jthread none =
        StartThreadOrRunHere([] {}, [&] { ranOn = std::this_thread::get_id(); });
    return !none.joinable() && ranOn == caller ? 0 : 1;
}

TEST(ThreadOrHere, WorkRunsOnAThreadOfItsOwnOrHereWhenNoneCanStart) {
    // First, before a thread of this process has left its stack behind for the next one: one
    // mebibyte more of address space leaves no room for a thread's stack.
    if (testlimits::AddressSpaceCanBeLimited) {
        EXPECT_EQ(testlimits::ExitCodeWithAddressSpaceOf(testlimits::MiB, RanHere), 0);
    }

    std::thread::id ranOn;
    bool ranHere = false;
    std::jthread thread =
        StartThreadOrRunHere([&] { ranOn = std::this_thread::get_id(); }, [&] { ranHere = true; });
    ASSERT_TRUE(thread.joinable());
    thread.join();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_FALSE(ranHere);
}

} // namespace
} // namespace duebell
