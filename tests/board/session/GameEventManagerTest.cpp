#include "board/session/GameEventManager.h"

#include <gmock/gmock.h>

namespace fizzmere::board {
namespace {

TEST(GameEventManager, DeliversToThoseWhoHadSubscribedWhenItWasEmitted)
{
    const auto bus = GameEventManager::CreateInstance();
    std::vector<std::string> heard;
    const auto listen = [&](const GameEvent& event) {
        heard.push_back(event.ToString() + " " + std::to_string(event.value) + " " + event.context.ToString());
    };
    bus->OnGameEvent.Subscribe([&](const GameEvent& event) {
        listen(event);
        if (event.type == GameEventType::LevelEnded)
            bus->OnGameEvent.Subscribe(listen);
    });

    GameEventManager::Instance()->Emit(16);
    bus->Emit(500, "x", 7);
    EXPECT_THAT(heard, testing::ElementsAre("[GameEvent: 16] 1 ", "[GameEvent: 500] 7 x", "[GameEvent: 500] 7 x"));
}

} // namespace
} // namespace fizzmere::board
