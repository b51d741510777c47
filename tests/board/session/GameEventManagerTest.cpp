/*
 * Checks what handlers of the game event bus receive, including one that is added while an event
 * is being delivered, and whether they get a shared event or the caller's own.
 */
#include "board/session/GameEventManager.h"

#include <gmock/gmock.h>

namespace fizzmere::board {
namespace {

TEST(GameEventManager, DeliversToThoseWhoHadSubscribedWhenItWasEmitted)
{
    const auto bus = GameEventManager::CreateInstance();
    std::vector<std::string> heard;
    // Addresses are kept to tell which object was handed over, not just what it held.
    std::vector<const GameEvent*> handed;
    const auto listen = [&](const GameEvent& event) {
        heard.push_back(event.ToString() + " " + std::to_string(event.value) + " " + event.context.ToString());
    };
    bus->OnGameEvent.Subscribe([&](const GameEvent& event) {
        listen(event);
        handed.push_back(&event);
        if (event.type == GameEventType::LevelEnded)
            bus->OnGameEvent.Subscribe(listen);
    });

    // Goes through Instance to show that it is the bus just created; without further arguments the
    // value is 1 and the context empty.
    GameEventManager::Instance()->Emit(16);
    bus->Emit(500, "x", 7);
    EXPECT_THAT(heard, testing::ElementsAre("[GameEvent: 16] 1 ", "[GameEvent: 500] 7 x", "[GameEvent: 500] 7 x"));
    // Emitting fills one shared event; a caller's own event is handed on as it is.
    ASSERT_EQ(handed.size(), 2U);
    EXPECT_EQ(handed[0], handed[1]);
    const GameEvent own{GameEventType::TournamentEnded, 3, {}};
    bus->EmitSafe(own);
    EXPECT_EQ(handed.back(), &own);
    EXPECT_EQ(GameEventType(GameEventType::TOURNAMENT_BASE), GameEventType::TournamentEnded);
}

} // namespace
} // namespace fizzmere::board
