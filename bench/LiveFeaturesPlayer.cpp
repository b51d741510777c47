#include "bench/LiveFeaturesPlayer.h"

#include "bench/LevelRound.h"
#include "core/Error.h"
#include "core/text/Text.h"
#include "liveops/features/FeatureManager.h"
#include "map/MainMapView.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace fizzmere::bench {

namespace {

using drive::Driver;

/// The level whose opening brings the tournament and where every feature of the schedule is open.
constexpr int FarLevel = 19;

/// The types of feature that the schedule runs at the children's time and that show on the map.
constexpr std::array MapFeatures{"level-dash", "star-tournament", "hot-streak",        "special-offer",
                                 "level-rush", "treasure-hunt",   "one-life-challenge"};

std::vector<std::string> ActiveFeatureTypes()
{
    std::vector<std::string> types;
    if (const Ref<liveops::FeatureManager> manager = liveops::FeatureManager::Instance())
        for (const Ref<liveops::ActivatedFeatureInstanceData>& instance : manager->GetAllActivatedFeatures())
            types.push_back(instance->GetFeatureData()->Type());
    return types;
}

bool AreMapFeaturesActive()
{
    const std::vector<std::string> active = ActiveFeatureTypes();
    return std::ranges::all_of(MapFeatures,
                               [&](std::string_view type) { return std::ranges::find(active, type) != active.end(); });
}

/// A returning player's start ends on the map, though what the features bring may cover it.
void WaitForMap(Driver& driver)
{
    constexpr double Patience = 60;
    driver.RunUntil(
        [] {
            const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
            return views && views->FindView<map::MainMapView>();
        },
        Patience, "the map");
}

/// A new player's first start against the backend: the story, then far along the map.
void PlayStoryAndGoFar(Driver& driver)
{
    drive::RunLine(driver, "story");
    drive::RunLine(driver, "close-popups-until LevelStartView 60");
    drive::RunLine(driver, "settle");
    drive::RunLine(driver, "back");
    drive::RunLine(driver, "settle");
    drive::RunLine(driver, fmt::format("skip-to-level {}", FarLevel));
}

/// The next start opens the map at the far level. Its win starts the features that begin only at a level's end, such
/// as the streak and the offers.
void WinFarLevel(Driver& driver)
{
    constexpr int Tries = 3;
    WaitForMap(driver);
    ReturnToIdleMap(driver);
    for (int attempt = 0; attempt < Tries && !PlayLevelFromMap(driver, FarLevel); ++attempt)
    {
    }
    fmt::print(stderr, "Active features after the far level: {}\n", Join(ActiveFeatureTypes(), ", "));
}

} // namespace

LiveFeaturesPlayer::LiveFeaturesPlayer()
{
    RunChild("live-features-story", folder.Path() / "data");
    RunChild("live-features-level", folder.Path() / "data");
}

ChildResult LiveFeaturesPlayer::Run(const std::string& task) const
{
    return RunChild(task, folder.Path() / "data");
}

void ReachLiveMap(Driver& driver)
{
    WaitForMap(driver);
    try
    {
        drive::WaitForBackend(driver, AreMapFeaturesActive,
                              fmt::format("the features {} to be active", Join(MapFeatures, ", ")));
    }
    catch (const Error& error)
    {
        throw Error(error.Kind(), fmt::format("{}; active: {}", error.Message(), Join(ActiveFeatureTypes(), ", ")));
    }
    ReturnToIdleMap(driver);
    fmt::print(stderr, "Active features: {}\n", Join(ActiveFeatureTypes(), ", "));
}

void AddLiveFeaturesChildTasks()
{
    AddChildTask({.name = "live-features-story", .run = PlayStoryAndGoFar, .isDrawn = false});
    AddChildTask({.name = "live-features-level", .run = WinFarLevel, .isDrawn = false});
}

} // namespace fizzmere::bench
