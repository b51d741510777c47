#include "accounts/account/IAccount.h"
#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/GateManager.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/Flow.h"
#include "liveops/ab_tests/ShopCoinPacksTest.h"
#include "map/MainMapView.h"
#include "map/avatars/MapAvatarController.h"
#include "map/elements/MapDot.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/IAchievementsManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"
#include "tools/drive/TextLayout.h"
#include "ui/views/UIView.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <thread>

namespace fizzmere::drive {

namespace {

using foundation::ManagerRepository;
using player_state::InventoryManager;

void Expect(std::string_view what, double actual, double expected)
{
    if (actual != expected)
        throw Error(fmt::format("{} is {}, not {}", what, actual, expected));
}

level::LevelProxy LevelNumbered(double humanNumber)
{
    for (level::LevelProxy level = level::MainProgressionManager::Instance()->GetDatabase()->GetLevel(0);
         level.IsValid(); level = level.NextLevel())
        if (level.HumanNumber() == humanNumber)
            return level;
    throw Error(fmt::format("There is no level {}", humanNumber));
}

/// Without a number, any number above none will do.
void ExpectStars(Driver&, const Arguments& arguments)
{
    const level::LevelProxy level = LevelNumbered(arguments.Number(1));
    const int stars = level::MainProgressionManager::Instance()->GetNumberOfStarsInLevel(level.Index());
    if (arguments.words.size() < 3 && stars < 1)
        throw Error(fmt::format("Level {} has no stars", arguments.Text(1)));
    if (arguments.words.size() >= 3)
        Expect(fmt::format("The stars of level {}", arguments.Text(1)), stars, arguments.Number(2));
}

void ExpectRegisteredDevice(Driver& driver, const Arguments&)
{
    WaitForBackend(
        driver, [] { return ManagerRepository::Get<accounts::IAccount>()->HasValidCloudDevice(); },
        "the backend to know this game's device");
}

void ExpectConfiguration(Driver& driver, const Arguments& words)
{
    const auto configuration = ManagerRepository::Get<runtime::IConfigurationManager>();
    const int version = static_cast<int>(words.Number(1));
    WaitForBackend(
        driver, [&] { return configuration->GetVersion() == version; },
        fmt::format("the configuration's version {}", version));
}

/// Whether the coin shop offers its new pack, as the player's coin-pack test says; the test may come with the first
/// synchronization.
void ExpectNewCoinPack(Driver& driver, const Arguments& words)
{
    const auto coinPacks = ManagerRepository::Get<liveops::ab_tests::ShopCoinPacksSystem>()->listener;
    const bool offered = words.Text(1) == "yes";
    WaitForBackend(
        driver, [&] { return coinPacks->GetIsNewPackActive() == offered; },
        offered ? "the coin-pack test to offer the new pack" : "the new coin pack to go");
}

/// A walk moves the avatar in every frame for a while, where a placement moves it once.
void ExpectWalk(Driver& driver, const Arguments&)
{
    constexpr int walkingFrames = 10;
    std::optional<Vector3> last;
    int moving = 0;
    driver.RunUntil(
        [&] {
            const Weak<map::MapAvatarController> avatars = Scene::FindComponent<map::MapAvatarController>();
            if (!avatars || !avatars->PlayerAvatar())
                return false;
            const Vector3 position = avatars->PlayerAvatar()->Owner()->LocalPosition();
            moving = last && position != *last ? moving + 1 : 0;
            last = position;
            return moving >= walkingFrames;
        },
        30, "the player's avatar to walk");
}

void ExpectAchievement(Driver&, const Arguments& arguments)
{
    const auto achievements = ManagerRepository::Get<meta::IAchievementsManager>();
    for (const Ref<meta::AchievementAsset>& achievement : achievements->GetAllAchievements())
    {
        if (achievement->Id() != arguments.Text(1))
            continue;
        const bool isClaimed = achievements->IsAchievementClaimed(*achievement);
        const bool isCompleted = achievements->IsAchievementCompleted(*achievement);
        const std::string_view state = isClaimed ? "claimed" : isCompleted ? "completed" : "open";
        if (state != arguments.Text(2))
            throw Error(fmt::format("The achievement {} is {}", arguments.Text(1), state));
        return;
    }
    throw Error("There is no achievement " + arguments.Text(1));
}

/// Taps a dot once its map answers taps on dots: the main map answers none during the start-up that shows its popups.
bool TapDot(Driver& driver, const Weak<SceneObject>& dot)
{
    if (!ScreenPointOf(*dot))
        return false;
    const Weak<map::MainMapView> mainMap = dot->GetComponentInParent<map::MainMapView>();
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    driver.RunUntil([&] { return !dot || !mainMap || (!views->IsSwitching() && !mainMap->IsStartupSequenceRunning()); },
                    30, "the main map to end its start-up and answer taps on its dots");
    const std::optional<Vector2> point = dot ? ScreenPointOf(*dot) : std::nullopt;
    if (point)
        driver.Tap(*point);
    return point.has_value();
}

// The words after "expect" begin with its subject.
/// The dot of a level, wherever the map has put it.
void TapLevel(Driver& driver, const Arguments& arguments)
{
    for (const Weak<map::LevelDot>& dot : Scene::FindComponents<map::LevelDot>())
        if (dot && dot->Level().HumanNumber() == arguments.Number(0) && TapDot(driver, dot->Owner()))
            return;
    throw Error(fmt::format("No dot of level {} is on the screen", arguments.Text(0)));
}

/// The start view of a level as a player comes to it on the main map: the one that the map opens by itself once its
/// popups have gone, or else the one that the level's dot opens. The map opens none after a popup that ends its
/// start-up, as an event's does at the start of a session, nor for a player with no lives.
void StartLevel(Driver& driver, const Arguments& arguments)
{
    driver.RunUntil([] { return !FindActive("MainMapView").empty(); }, 60, "MainMapView");
    CloseMapPopups(driver);
    const auto opening = [] { return level::Flow::Current() || !FindActive("LevelStartView").empty(); };
    // The map's own opening starts the level's flow, whose view comes some frames later.
    for (int frame = 0; frame < Engine::FramesPerSecond && !opening(); ++frame)
        driver.RunFrames(1);
    if (!opening())
        TapLevel(driver, arguments);
    driver.RunUntil([] { return !FindActive("LevelStartView").empty(); }, 30, "LevelStartView");
}

void TapGate(Driver& driver, const Arguments&)
{
    for (const Weak<map::GateDot>& dot : Scene::FindComponents<map::GateDot>())
        if (dot && TapDot(driver, dot->Owner()))
            return;
    throw Error("No gate is on the screen");
}

/// Every text of the view in its box and on the screen (a map's may scroll off it), and no two crossing.
void ExpectReadable(Driver&, const Arguments& arguments)
{
    const std::string& name = arguments.Text(1);
    const std::vector<Weak<SceneObject>> found = FindActive(name);
    const Weak<ui::UIView> view = found.empty() ? nullptr : found.back()->GetComponent<ui::UIView>();
    if (!view)
        throw Error(fmt::format("No view {} is on the screen", name));
    if (const std::vector<std::string> faults = TextFaults(view, name.ends_with("MapView")); !faults.empty())
        throw Error(fmt::format("{} is not readable: {}", name, fmt::join(faults, "; ")));
}

constexpr Command commands[] = {
    {"tap-level NUMBER", TapLevel},
    {"expect readable VIEW", ExpectReadable},
    {"tap-gate", TapGate},
    {"start-level NUMBER", StartLevel},
    {"expect lives N",
     [](Driver&, const Arguments& words) { Expect("Lives", InventoryManager::Instance()->Lives(), words.Number(1)); }},
    {"expect coins N",
     [](Driver&, const Arguments& words) { Expect("Coins", InventoryManager::Instance()->Coins(), words.Number(1)); }},
    {"expect amount ITEM N",
     [](Driver&, const Arguments& words) {
         Expect(words.Text(1), InventoryManager::Instance()->GetAmount(words.Text(1)), words.Number(2));
     }},
    {"print amount ITEM",
     [](Driver&, const Arguments& words) {
         fmt::print("{}={}\n", words.Text(1), InventoryManager::Instance()->GetAmount(words.Text(1)));
     }},
    {"expect level N",
     [](Driver&, const Arguments& words) {
         Expect("The farthest open level",
                level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber(), words.Number(1));
     }},
    {"expect stars LEVEL [N]", ExpectStars},
    {"expect keys N",
     [](Driver&, const Arguments& words) {
         Expect("The gate's keys", ManagerRepository::Get<level::IGateManager>()->CurrentGateKeys(), words.Number(1));
     }},
    {"expect achievement ID open|completed|claimed", ExpectAchievement},
    {"expect device registered", ExpectRegisteredDevice},
    {"expect configuration VERSION", ExpectConfiguration},
    {"expect new-coin-pack yes|no", ExpectNewCoinPack},
    {"expect walk", ExpectWalk},
};

} // namespace

// The backend is another process and answers in its own time, which a busy machine stretches: while waiting for it,
// frames are shown at the pace of a real screen, so that it gets its seconds and the game's own deadlines match them.
void WaitForBackend(Driver& driver, const std::function<bool()>& condition, std::string_view awaited)
{
    constexpr double Seconds = 30;
    const auto frame = std::chrono::microseconds(1'000'000 / Engine::FramesPerSecond);
    driver.RunUntil(
        [&] {
            std::this_thread::sleep_for(frame);
            return condition();
        },
        Seconds, awaited);
}

std::span<const Command> ScenarioCommands()
{
    return commands;
}

} // namespace fizzmere::drive
