#include "core/Error.h"
#include "core/text/Text.h"
#include "events/level_rush/LevelRushManager.h"
#include "liveops/features/FeatureManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

#include <array>

namespace fizzmere::drive {

namespace {

using liveops::FeatureManager;

/// A feature's popup and the button by which a player closes it, as "View/Button" for SceneSearch. Each feature that
/// brings a popup adds it here.
struct FeaturePopup
{
    std::string_view closeButton;
};

constexpr std::array featurePopups{
    FeaturePopup{"FacebookExpiringWarningView/Later"},
    FeaturePopup{"LevelRushStartView/Go"},
    FeaturePopup{"LevelRushEndedView/Ok"},
    FeaturePopup{"LevelRushPresentInfoView/Ok"},
    FeaturePopup{"LevelRushRewardView/Claim"},
};

Ref<FeatureManager> TheFeatureManager()
{
    const Ref<FeatureManager> manager = FeatureManager::Instance();
    if (!manager)
        throw Error(ErrorKind::InvalidOperation, "The game has no feature manager yet");
    return manager;
}

/// "TYPE:ID" of each activated instance, in the manager's order.
std::vector<std::string> ActiveFeatures()
{
    std::vector<std::string> active;
    for (const Ref<liveops::ActivatedFeatureInstanceData>& instance : TheFeatureManager()->GetAllActivatedFeatures())
        active.push_back(fmt::format("{}:{}", instance->GetFeatureData()->Type(), instance->Id()));
    return active;
}

void PrintFeatures(Driver&, const Arguments&)
{
    fmt::print("features={}\n", Join(ActiveFeatures(), ","));
}

/// Waits, as the backend's answers and the next view switch may take a while to start or end a feature.
void ExpectFeature(Driver& driver, const Arguments& arguments)
{
    const std::string& type = arguments.Text(1);
    const bool shouldRun = arguments.Text(2) == "active";
    const auto isActive = [&] {
        return std::ranges::any_of(ActiveFeatures(),
                                   [&](const std::string& active) { return active.starts_with(type + ":"); });
    };
    // Also while the game still boots, and has no feature manager yet.
    WaitForBackend(
        driver, [&] { return FeatureManager::Instance() && isActive() == shouldRun; },
        fmt::format("a feature of the type {} to be {}", type, shouldRun ? "active" : "gone"));
}

/// Taps the close button of each open feature popup, as a player would, until none is open.
Ref<events::LevelRushManager> TheLevelRush()
{
    const auto rush = FeatureManager::GetFeatureHandler<events::LevelRushManager>();
    if (!rush)
        throw Error(ErrorKind::InvalidOperation, "The game has no level rush");
    return rush;
}

void PrintLevelRush(Driver&, const Arguments&)
{
    const auto rush = TheLevelRush();
    fmt::print("level-rush active={} start={} progress={} claimed={} secondsLeft={}\n", rush->HasActiveRush(),
               rush->StartLevel(), rush->Progress(), rush->LatestRewardClaimed(), rush->SecondsLeft());
}

/// Waits until a scheduled rush may start or runs, as the backend's schedule may take a while to come.
void ExpectLevelRushOffered(Driver& driver, const Arguments&)
{
    WaitForBackend(
        driver,
        [] {
            if (!FeatureManager::Instance())
                return false;
            const auto rush = TheLevelRush();
            return rush->HasActiveRush() || rush->ShouldActivateLevelRush();
        },
        "a level rush to be offered");
}

void ClosePopups(Driver& driver, const Arguments&)
{
    constexpr double Patience = 30;
    const auto openPopup = []() -> std::optional<std::string_view> {
        for (const FeaturePopup& popup : featurePopups)
            if (!FindActive(popup.closeButton).empty())
                return popup.closeButton;
        return std::nullopt;
    };
    for (std::optional<std::string_view> popup = openPopup(); popup; popup = openPopup())
    {
        driver.Tap(TapPointOf(*popup));
        const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
        driver.RunUntil([&] { return FindActive(*popup).empty() && !views->AnyViewsAnimating() && !views->IsFading(); },
                        Patience, fmt::format("the popup of {} to close", *popup));
    }
}

constexpr Command commands[] = {
    {"print features", PrintFeatures},
    {"expect feature TYPE active|none", ExpectFeature},
    {"close-popups", ClosePopups},
    {"print level-rush", PrintLevelRush},
    {"expect level-rush offered", ExpectLevelRushOffered},
};

} // namespace

std::span<const Command> FeatureCommands()
{
    return commands;
}

} // namespace fizzmere::drive
