/*
 * Turns the driver's words about levels into actions on the running game and into one-line reports
 * of the player's progress and inventory. Taps and play go through a LevelPlayer made for the one
 * command, while progress is read from and stored in the game's own managers, so nothing is
 * remembered here between commands. Opening a level and skipping ahead both wait for the running
 * flow to end before they touch the levels.
 */
#include "core/Error.h"
#include "engine/Engine.h"
#include "level/data/LevelMetaData.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/NormalLevelFlow.h"
#include "player_state/inventory/InventoryManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"
#include "tools/drive/SceneSearch.h"

#include <fmt/format.h>

#include <functional>

namespace fizzmere::drive {

using namespace level;
using player_state::InventoryManager;

namespace {

void OpenLevel(Driver& driver, const Arguments& arguments)
{
    driver.RunFrames(Engine::FramesPerSecond); // Enough for the boot, if the game has just started.
    driver.RunUntil([] { return !Flow::Current(); }, 30, "the running flow to end");
    const Ref<MainLevelDatabase> levels = MainProgressionManager::Instance()->GetDatabase();
    // The argument is a HumanNumber and not an index, so the levels are walked from index 0 until
    // the number fits. Walking off the end leaves an invalid proxy, which is how an unknown number
    // is noticed.
    LevelProxy level = levels->GetLevel(0);
    while (level.IsValid() && level.HumanNumber() != arguments.Number(0))
        level = level.NextLevel();
    if (!level.IsValid())
        throw Error("There is no level " + arguments.Text(0));
    Flow::Start(New<NormalLevelFlow>(level, true));
    // The answer is not used: the command also ends well when a view covers the new board or a
    // tutorial step waits on it.
    LevelPlayer(driver).WaitForBoard();
}

void TapCell(Driver& driver, const Arguments& arguments)
{
    // The pattern's words are read from index 0, so "tap-cell 3 5" taps the cell with x 3 and y 5.
    LevelPlayer(driver).TapCell({static_cast<int>(arguments.Number(0)), static_cast<int>(arguments.Number(1))});
}

void TapBooster(Driver& driver, const Arguments& arguments)
{
    LevelPlayer(driver).TapBooster(arguments.Text(0));
}

/// Stores a win with the first star for each level that the player has yet to win before the one sought, as the end
/// of a won level does. A gate on the way stops it: only its keys open it.
void SkipLevelsUntil(Driver& driver, const std::function<bool(const LevelProxy&)>& isSought, std::string_view sought)
{
    driver.RunUntil([] { return !Flow::Current(); }, 30, "the running flow to end");
    const Ref<MainProgressionManager> progression = MainProgressionManager::Instance();
    LevelProxy level = progression->GetFarthestUnlockedLevelProxy();
    // The walk only goes forward from the farthest unlocked level. The level sought is itself not
    // stored as won. isSought is asked before the body looks for a gate, which lets skip-to-gate
    // stop at a gate where skip-to-level fails on the same one.
    for (; level.IsValid() && !isSought(level); level = level.NextLevel())
    {
        if (As<GateMetaData>(level.GetLevelMetaData()))
            throw Error(fmt::format("The gate after level {} lies on the way", level.HumanNumber()));
        progression->SaveLevelAccomplishments(level, level.StarThresholds().at(0));
    }
    if (!level.IsValid())
        throw Error(fmt::format("There is no {} ahead", sought));
    // Reached only once the level sought has been found, also when it was the farthest one already
    // and nothing was stored. Both errors above leave the method before this call.
    progression->Save();
}

void SkipToLevel(Driver& driver, const Arguments& arguments)
{
    const auto isSought = [&](const LevelProxy& level) {
        // A gate has a HumanNumber too, that of the level before it, as the message above shows.
        // Without the first test, "skip-to-level 20" would count as done at the gate after level
        // 20, where it now reports the gate.
        return !As<GateMetaData>(level.GetLevelMetaData()) && level.HumanNumber() == arguments.Number(0);
    };
    SkipLevelsUntil(driver, isSought, "level " + arguments.Text(0));
}

void SkipToGate(Driver& driver, const Arguments&)
{
    SkipLevelsUntil(
        driver, [](const LevelProxy& level) { return static_cast<bool>(As<GateMetaData>(level.GetLevelMetaData())); },
        "gate");
}

void Play(Driver& driver, const Arguments& arguments)
{
    // Without a number the limit is -1, which the count of moves made never equals, so play goes
    // on until the board takes no more taps.
    LevelPlayer(driver).Play(LevelPlayer::Skill::Sensible, static_cast<int>(arguments.Number(0, -1)));
}

void PlayBadly(Driver& driver, const Arguments&)
{
    LevelPlayer(driver).Play(LevelPlayer::Skill::Bad);
}

/// With "outro", only as far as the story's end view, which goes on playing.
void PlayStory(Driver& driver, const Arguments& arguments)
{
    if (arguments.words.empty())
        return LevelPlayer(driver).PlayStory();
    if (arguments.Text(0) != "outro")
        throw Error("story takes nothing or \"outro\"");
    LevelPlayer(driver).PlayStoryLevel();
    // Play returns when the board stops taking taps, which may be before the end view is up, hence
    // this further wait.
    driver.RunUntil([] { return !FindActive("StoryOutroView").empty(); }, 60, "the story's end view");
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
    // The line ends with "=" only until the first entry is in, so each later entry gets a comma
    // before it. A booster has to be in the list below to be printed.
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
    // Levels without stars are left out: three stars in level 1, none in level 2 and two in level
    // 3 give "stars=1:3,3:2", and a player without any gets just "stars=".
    std::string line = "stars=";
    for (LevelProxy level = progression->GetDatabase()->GetLevel(0); level.IsValid(); level = level.NextLevel())
        if (const int stars = progression->GetNumberOfStarsInLevel(level.Index()); stars > 0)
            line += fmt::format("{}{}:{}", line.ends_with('=') ? "" : ",", level.HumanNumber(), stars);
    fmt::print("{}\n", line);
}

void PrintLevel(Driver&, const Arguments&)
{
    // This is the farthest level that is unlocked, which need not be won yet.
    fmt::print("level={}\n", MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber());
}

constexpr Command commands[] = {
    {"open-level NUMBER", OpenLevel}, {"tap-cell X Y", TapCell},         {"play badly", PlayBadly},
    {"play [MOVES]", Play},           {"print lives", PrintLives},       {"print coins", PrintCoins},
    {"print level", PrintLevel},      {"print boosters", PrintBoosters}, {"print stars", PrintStars},
    {"story [outro]", PlayStory},     {"tap-booster ID", TapBooster},    {"skip-to-level NUMBER", SkipToLevel},
    {"skip-to-gate", SkipToGate},
};

} // namespace

std::span<const Command> LevelCommands()
{
    return commands;
}

} // namespace fizzmere::drive
