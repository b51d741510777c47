#include "core/Error.h"
#include "engine/Engine.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/NormalLevelFlow.h"
#include "player_state/inventory/InventoryManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"

#include <fmt/format.h>

namespace fizzmere::drive {

using namespace level;
using player_state::InventoryManager;

namespace {

void OpenLevel(Driver& driver, const Arguments& arguments)
{
    driver.RunFrames(Engine::FramesPerSecond); // Enough for the boot, if the game has just started.
    driver.RunUntil([] { return !Flow::Current(); }, 30, "the running flow to end");
    const Ref<MainLevelDatabase> levels = MainProgressionManager::Instance()->GetDatabase();
    LevelProxy level = levels->GetLevel(0);
    while (level.IsValid() && level.HumanNumber() != arguments.Number(0))
        level = level.NextLevel();
    if (!level.IsValid())
        throw Error("There is no level " + arguments.Text(0));
    Flow::Start(New<NormalLevelFlow>(level, true));
    LevelPlayer(driver).WaitForBoard();
}

void TapCell(Driver& driver, const Arguments& arguments)
{
    LevelPlayer(driver).TapCell({static_cast<int>(arguments.Number(0)), static_cast<int>(arguments.Number(1))});
}

void Play(Driver& driver, const Arguments&)
{
    LevelPlayer(driver).Play(LevelPlayer::Skill::Sensible);
}

void PlayBadly(Driver& driver, const Arguments&)
{
    LevelPlayer(driver).Play(LevelPlayer::Skill::Bad);
}

void PlayStory(Driver& driver, const Arguments&)
{
    LevelPlayer(driver).PlayStory();
}

void PrintLives(Driver&, const Arguments&)
{
    fmt::print("lives={}\n", InventoryManager::Instance()->Lives());
}

void PrintCoins(Driver&, const Arguments&)
{
    fmt::print("coins={}\n", InventoryManager::Instance()->Coins());
}

/// Every booster, owned or not, in one line.
void PrintBoosters(Driver&, const Arguments&)
{
    using player_state::InventoryItem;
    std::string line = "boosters=";
    for (const InventoryItem& booster :
         {InventoryItem::BoosterRocket, InventoryItem::BoosterBomb, InventoryItem::BoosterMagic,
          InventoryItem::BoosterClearSingle, InventoryItem::BoosterClearHorizontal, InventoryItem::BoosterClearVertical,
          InventoryItem::BoosterClearRandom, InventoryItem::BoosterClear3Rows})
        line += fmt::format("{}{}:{}", line.ends_with('=') ? "" : ",", booster.value,
                            InventoryManager::Instance()->GetAmount(booster));
    fmt::print("{}\n", line);
}

/// The stars of every level that has some, by the level's number.
void PrintStars(Driver&, const Arguments&)
{
    const Ref<MainProgressionManager>& progression = MainProgressionManager::Instance();
    std::string line = "stars=";
    for (LevelProxy level = progression->GetDatabase()->GetLevel(0); level.IsValid(); level = level.NextLevel())
        if (const int stars = progression->GetNumberOfStarsInLevel(level.Index()); stars > 0)
            line += fmt::format("{}{}:{}", line.ends_with('=') ? "" : ",", level.HumanNumber(), stars);
    fmt::print("{}\n", line);
}

void PrintLevel(Driver&, const Arguments&)
{
    fmt::print("level={}\n", MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber());
}

constexpr Command commands[] = {
    {"open-level NUMBER", OpenLevel},
    {"tap-cell X Y", TapCell},
    {"play", Play},
    {"play badly", PlayBadly},
    {"print lives", PrintLives},
    {"print coins", PrintCoins},
    {"print level", PrintLevel},
    {"print boosters", PrintBoosters},
    {"print stars", PrintStars},
    {"story", PlayStory},
};

} // namespace

std::span<const Command> LevelCommands()
{
    return commands;
}

} // namespace fizzmere::drive
