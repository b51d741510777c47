#include "level/game_screen/HotStreakLifeSaverUI.h"

#include "board/session/LevelSession.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/game_screen/GameViewUI.h"

namespace fizzmere::level {

namespace {

constexpr float MessageDuration = 1.75f;
constexpr float PauseInTheMiddle = 1.45f;

} // namespace

void HotStreakLifeSaverUI::RegisterTypes(TypeModule& module)
{
    module.Add<HotStreakLifeSaverUI>("HotStreakLifeSaverUI").Base<Component>();
}

void HotStreakLifeSaverUI::Initialize(Weak<GameViewUI> hud, Ref<board::LevelSession> levelSession,
                                      std::function<void()> consumed)
{
    ui = std::move(hud);
    session = std::move(levelSession);
    onConsumedLifeSaverMoves = std::move(consumed);
}

void HotStreakLifeSaverUI::ShowMovesPanel(bool) const
{
    // TODO(hot-streak): show or hide the streak's moves panel, which sits on the score bar.
}

void HotStreakLifeSaverUI::UpdatedBoardLayout(bool)
{
    // TODO(hot-streak): put a shown panel on the new score bar's point, and take the bulge of the flights for this
    // orientation from the streak's database.
}

Routine HotStreakLifeSaverUI::AnimateInLifeSaverMoves(int moves)
{
    lifeSaverMoves = moves;
    SpawnMessage();
    co_yield FiberHelper::Wait(MessageDuration);
    // TODO(hot-streak): show the streak's moves panel with "+" and the moves, and fly it onto the score bar.
}

Routine HotStreakLifeSaverUI::AnimateConsumeLifeSaverMoves()
{
    SpawnMessage();
    // TODO(hot-streak): fly the moves panel from the score bar to the centre point, and back into the moves.
    co_yield FiberHelper::Wait(PauseInTheMiddle);

    session->AddExtraMoves(lifeSaverMoves);
    lifeSaverMoves = 0;
    session->SetState(board::LevelSession::SessionState::Playing);
    if (onConsumedLifeSaverMoves)
        onConsumedLifeSaverMoves();
    ShowMovesPanel(false);
}

void HotStreakLifeSaverUI::SpawnMessage() const
{
    board_view::EffectPool::Instance()->SpawnEffect(board_view::EffectNames::GameMessage, Vector3(0), Owner()->Layer(),
                                                    {L::Get("Extra moves")});
}

} // namespace fizzmere::level
