/*
 * Checks that work posted from another thread waits for the dispatcher to be enabled, then runs
 * once, in order, on the main thread.
 */
#include "platform/google_sign_in/MainThreadDispatcher.h"

#include "tests/support/EngineTest.h"

#include <thread>

namespace fizzmere::platform {
namespace {

using MainThreadDispatchers = EngineTest;

TEST_F(MainThreadDispatchers, RunWhatAnyThreadPostsOnTheMainThreadInOrderOnceSwitchedOn)
{
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> ran;
    bool onMain = true;
    // Joining before the checks means both posts are in and no other thread touches the list. The
    // name is copied, as the loop's variable is gone when the work runs.
    std::thread([&] {
        for (const char* name : {"first", "second"})
            MainThreadDispatcher::Post([&, name] {
                ran.emplace_back(name);
                onMain = onMain && std::this_thread::get_id() == main;
            });
    }).join();

    Step(3);
    EXPECT_TRUE(ran.empty()) << "Not before it is switched on";
    MainThreadDispatcher::Enable();
    MainThreadDispatcher::Enable();
    EXPECT_TRUE(MainThreadDispatcher::IsEnabled());
    Step();
    EXPECT_THAT(ran, testing::ElementsAre("first", "second"));
    EXPECT_TRUE(onMain);
    Step();
    EXPECT_EQ(ran.size(), 2u) << "Each runs once";
}

} // namespace
} // namespace fizzmere::platform
