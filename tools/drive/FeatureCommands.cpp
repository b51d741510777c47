#include "core/Error.h"
#include "core/text/Text.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hot_streak/HotStreakManager.h"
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

    /// A button that other views share counts only above this view.
    std::string_view above = {};

    /// Closing it has led on once one of these shows, if any is given.
    std::array<std::string_view, 3> leadsTo = {};

    bool HasLedOn() const
    {
        return leadsTo.front().empty() || std::ranges::any_of(leadsTo, [](std::string_view view) {
                   return !view.empty() && !FindActive(view).empty();
               });
    }
};

constexpr std::array featurePopups{
    FeaturePopup{"FacebookExpiringWarningView/Later"},
    FeaturePopup{"HardLevelsStartedView/Ok"},
    FeaturePopup{"HardLevelsReminderView/Ok"},
    FeaturePopup{"HardLevelsCompletedView/Ok"},
    FeaturePopup{"HardLevelsExpiredView/Ok"},
    // The tournaments' unlock flies its tickets, then opens the tournament map.
    // Its start shows the retry box offline, and else the choice of a rank or the tournament's buttons.
    FeaturePopup{
        "TournamentUnlockedView/Continue", {}, {"MessageBoxView", "TournamentSelectView", "TournamentViewButtons"}},
    // Offline the tournament map cannot load its tournament, and its retry box's "Quit" leads back to the main map.
    FeaturePopup{"MessageBoxView/Button1", "TournamentMapView", {"MainMapView"}},
    FeaturePopup{"TournamentViewButtons/Back", {}, {"MainMapView"}},
    FeaturePopup{"FZMHotStreakProgressView/Continue"},
    // The piggy bank's tutorial, then its free opening (which has no close button: opening it closes it), then its
    // offer.
    FeaturePopup{"PiggyBankTutorialView/Ok"},
    FeaturePopup{"PiggyBankView/Open"},
    FeaturePopup{"PiggyBankOfferView/Close"},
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

/// The running streak's wins and its tier, counted from 1; 0 and 0 without one.
void PrintStreak(Driver&, const Arguments&)
{
    TheFeatureManager();
    const auto streak = liveops::hot_streak::HotStreakManager::Find();
    fmt::print("streak={} tier={}\n", streak ? streak->Progress() : 0, streak ? streak->CurrentTierIndex() + 1 : 0);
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
void ClosePopups(Driver& driver, const Arguments&)
{
    constexpr double Patience = 30;
    const auto openPopup = []() -> const FeaturePopup* {
        for (const FeaturePopup& popup : featurePopups)
            if (!FindActive(popup.closeButton).empty() && (popup.above.empty() || !FindActive(popup.above).empty()))
                return &popup;
        return nullptr;
    };
    for (const FeaturePopup* popup = openPopup(); popup; popup = openPopup())
    {
        driver.Tap(TapPointOf(popup->closeButton));
        const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
        driver.RunUntil(
            [&] {
                return FindActive(popup->closeButton).empty() && !views->AnyViewsAnimating() && !views->IsFading() &&
                       popup->HasLedOn();
            },
            Patience, fmt::format("the popup of {} to close", popup->closeButton));
    }
}

constexpr Command commands[] = {
    {"print features", PrintFeatures},
    {"expect feature TYPE active|none", ExpectFeature},
    {"close-popups", ClosePopups},
    {"print streak", PrintStreak},
};

} // namespace

std::span<const Command> FeatureCommands()
{
    return commands;
}

} // namespace fizzmere::drive
