#include "core/Error.h"
#include "core/text/Text.h"
#include "engine/scene/Scene.h"
#include "events/level_rush/LevelRushManager.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "liveops/surveys/SurveyButton.h"
#include "liveops/surveys/SurveyQuestionnaireView.h"
#include "map/MainMapButtonsView.h"
#include "map/MainMapView.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "platform/device/Activity.h"
#include "player_state/settings/UserSettingsManager.h"
#include "purchases/offers/SpecialOfferSideButtons.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UICamera.h"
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
    // Online, a player who has joined no tournament is first offered the choice of a rank, which the map waits on:
    // declining it leads back to the main map.
    FeaturePopup{"TournamentSelectView/Close", {}, {"MainMapView"}},
    // The Wafer Heist's start closes back to the main map; its map's bar leads there too.
    FeaturePopup{"OneLifeChallengeStartInfoView/Close", {}, {"MainMapView"}},
    FeaturePopup{"OneLifeChallengeMapButtonView/Back", {}, {"MainMapView"}},
    // The hunt's start view closes, or opens the hunt's map when it was offered on the main map.
    FeaturePopup{"TreasureHuntRewardInfoView/Close"},
    // The chest's claim opens it and returns to the main map.
    FeaturePopup{"TreasureHuntRewardView/Claim", {}, {"MainMapView"}},
    FeaturePopup{"TreasureHuntEndedView/Ok"},
    FeaturePopup{"FZMHotStreakProgressView/Continue"},
    // Both offer views; an offer without a dismiss button waits for its purchase.
    FeaturePopup{"SpecialOfferView/Close"},
    // The star tournament's announcement leads on to its standings, which the next round closes.
    FeaturePopup{"StarTournamentStartView/Close"},
    FeaturePopup{"StarTournamentLeaderboardView/Close"},
    FeaturePopup{"StarTournamentEndedView/Close"},
    FeaturePopup{"LevelDashStartView/Close"},
    FeaturePopup{"LevelDashLeaderboardView/Cover/Close"},
    FeaturePopup{"LevelDashEndedView/Close"},
    FeaturePopup{"VipProgramUnlockedView/Ok"},
    FeaturePopup{"VipProgramNotSubscriberView/Close"},
    // A survey's intro leads to its questionnaire only when the player goes on; its close button declines.
    FeaturePopup{"SurveyIntroView/Close"},
    FeaturePopup{"SurveyQuestionnaireView/Close"},
    // The level rush's start drops its presents on the map; its reward view pays the present reached.
    FeaturePopup{"LevelRushStartView/Go"},
    FeaturePopup{"LevelRushEndedView/Ok"},
    FeaturePopup{"LevelRushPresentInfoView/Ok"},
    FeaturePopup{"LevelRushRewardView/Claim"},
    // The piggy bank's tutorial, then its free opening (which has no close button: opening it closes it), then its
    // offer.
    FeaturePopup{"PiggyBankTutorialView/Ok"},
    FeaturePopup{"PiggyBankView/Open"},
    FeaturePopup{"PiggyBankOfferView/Close"},
    // The rating prompt's close asks again another time; the question about notifications is declined.
    FeaturePopup{"AskForReviewView/Close"},
    FeaturePopup{"AskForNotificationView/NotNow"},
    FeaturePopup{"XperiaGiftView/Claim"},
    // The daily quest's unlock opens its path, which greets a new player and hands over the first quest; closing the
    // path then leads on to the next main level.
    FeaturePopup{"DailyQuestUnlockedView/Ok", {}, {"DailyQuestView"}},
    FeaturePopup{"DailyQuestWelcomeView/Ok"},
    FeaturePopup{"DailyQuestInfoDaysView/Ok"},
    FeaturePopup{"DailyQuestCompletedView/Ok", {}, {"DailyQuestView"}},
    FeaturePopup{"DailyQuestView/Close"},
    // Support's new messages: an engagement reward is claimed, and the news of an answer is put off; a claim that the
    // backend refuses ends in an alert.
    FeaturePopup{"ClaimEngagementRewardsView/Claim"},
    FeaturePopup{"AlertView/Ok", "ClaimEngagementRewardsView"},
    FeaturePopup{"AvailableMessagesView/Close"},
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

/// "NAME=TIME LEFT" of each offer button on the map, in the scene's order.
void PrintOfferButtons(Driver&, const Arguments&)
{
    std::vector<std::string> buttons;
    for (const Weak<SceneObject>& object : FindActive("SpecialOfferSideMapButton"))
        buttons.push_back(fmt::format(
            "{}={}", object->Name(), object->GetComponent<purchases::offers::SpecialOfferSideMapButton>()->TimeLeft()));
    fmt::print("offer-buttons={}\n", Join(buttons, ","));
}

/// The daily quest's challenge as its saved part holds it.
void PrintDailyQuest(Driver&, const Arguments&)
{
    const auto manager = meta::DailyQuestManager::Instance();
    if (!manager)
        throw Error(ErrorKind::InvalidOperation, "The game has no daily quest yet");
    const auto state = manager->State();
    const auto published = player_state::UserSettingsManager::Get<meta::DailyQuestManager::PublicState>();
    fmt::print("daily-quest quest={} pending={} cooldown={} missed={} days-left={} expires={} published={}\n",
               manager->CurrentQuestIndex(),
               state->pendingReward ? std::to_string(state->pendingReward->questIndex) : std::string("none"),
               manager->HasQuestCooldown() ? manager->GetSecondsLeftInCooldownStr() : std::string("none"),
               state->missedQuestCount, manager->DaysLeftInChallenge(), state->questTimerEndDateString.value_or("none"),
               published ? published->completedQuestNumber : 0);
}

/// Marks the bonus drops' explanation as seen, which no play of this game records: the mark comes with the saved state
/// of a player whose earlier game showed it, and is merged here as such a copy is. The map's button for the drops
/// shows from then on, while the drops are on.
void ExplainBonusDrops(Driver& driver, const Arguments&)
{
    using State = meta::BonusDropManager::PersistableState;
    const auto state = player_state::UserSettingsManager::Get<State>();
    const auto settings = player_state::UserSettingsManager::Instance();
    if (!state || !settings)
        throw Error(ErrorKind::InvalidOperation, "The game has no saved bonus drops yet");
    const auto earlier = New<State>();
    earlier->hasSeenExplanation = true;
    state->MergeFromOther(*earlier, nullptr);
    settings->SaveLocalSettings();
    driver.RunFrames(2);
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

/// Taps the close button of each open feature popup, as a player would, until none is open.
void ClosePopups(Driver& driver, const Arguments& = {})
{
    while (CloseFeaturePopup(driver))
        ;
}

/// Whether the main map, with nothing over it, is still arriving or in the start-up that shows its popups: they come
/// some frames apart, and the map answers no tap on a dot until the last has gone.
bool MapAwaitsItsNextPopup()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    const Weak<map::MainMapView> mainMap = views->FindView<map::MainMapView>();
    if (!mainMap || platform::Activity::IsCovered())
        return false;
    const Weak<ui::UIView> top = views->GetTopLayerView();
    if (top != mainMap && !dynamic_cast<map::MainMapButtonsView*>(top.Get()))
        return false;
    return views->IsSwitching() || mainMap->IsStartupSequenceRunning();
}

/// Closes the feature popups that come, in whatever order they come, until the named object is on the screen. They
/// are closed one at a time, so that a popup that leads on to the named one, or is it, is not closed as well.
void ClosePopupsUntil(Driver& driver, const Arguments& arguments)
{
    const std::string& name = arguments.Text(0);
    driver.RunUntil(
        [&] {
            if (!FindActive(name).empty())
                return true;
            CloseFeaturePopup(driver);
            return !FindActive(name).empty();
        },
        arguments.Number(1, 60), name);
}

/// Waits until the survey's questionnaire shows the page, counted from 1, and has come to rest, then checks how many
/// statements it shows and what its button says.
void ExpectSurveyPage(Driver& driver, const Arguments& arguments)
{
    const int page = static_cast<int>(arguments.Number(1));
    const auto questionnaire = [] { return Scene::FindComponent<liveops::surveys::SurveyQuestionnaireView>().Lock(); };
    driver.RunUntil([&] { return questionnaire() && questionnaire()->CurrentPage() + 1 == page; }, 30,
                    fmt::format("page {} of the survey", page));
    // Its dialog waits a moment before it slides in, which the view manager does not count as moving.
    std::optional<Vector3> before;
    driver.RunUntil(
        [&] {
            driver.RunFrames(5);
            const std::vector<Weak<SceneObject>> dialog = FindActive("SurveyQuestionnaireView/Dialog");
            const Vector3 now = dialog.empty() ? Vector3() : dialog.front()->Position();
            return std::exchange(before, now) == now;
        },
        30, "the survey to come to rest");
    const int statements = static_cast<int>(questionnaire()->ShownRows().size());
    const std::string caption = questionnaire()->NextButton()->LabelText();
    if (statements != static_cast<int>(arguments.Number(2)) || caption != arguments.Text(3))
        throw Error(fmt::format("Page {} of the survey shows {} statements and \"{}\"", page, statements, caption));
}

constexpr Command commands[] = {
    {"print features", PrintFeatures},
    {"expect feature TYPE active|none", ExpectFeature},
    {"close-popups", ClosePopups},
    {"close-map-popups", [](Driver& driver, const Arguments&) { CloseMapPopups(driver); }},
    {"close-popups-until NAME [SECONDS]", ClosePopupsUntil},
    {"print offer-buttons", PrintOfferButtons},
    {"print streak", PrintStreak},
    {"print daily-quest", PrintDailyQuest},
    {"bonus-drops explained", ExplainBonusDrops},
    {"expect survey PAGE STATEMENTS CAPTION", ExpectSurveyPage},
    {"print level-rush", PrintLevelRush},
    {"expect level-rush offered", ExpectLevelRushOffered},
};

} // namespace

void CloseMapPopups(Driver& driver)
{
    driver.RunUntil(
        [&] {
            ClosePopups(driver);
            return !MapAwaitsItsNextPopup();
        },
        60, "the main map to show the rest of its popups");
}

bool CloseFeaturePopup(Driver& driver)
{
    constexpr double Patience = 30;
    constexpr int CalmFramesBeforeTap = 15;
    const auto open = std::ranges::find_if(featurePopups, [](const FeaturePopup& popup) {
        return !FindActive(popup.closeButton).empty() && (popup.above.empty() || !FindActive(popup.above).empty());
    });
    if (open == featurePopups.end())
        return false;
    // A popup takes no taps while it comes in, or while it plays something, such as the daily quest's grants, which
    // may begin a frame after the one before has closed: tap once all has been calm for a while.
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    int calmFrames = 0;
    driver.RunUntil(
        [&] {
            const bool calm = !ui::UICamera::InputDisabled() && !views->AnyViewsAnimating() && !views->IsFading();
            calmFrames = calm ? calmFrames + 1 : 0;
            return calmFrames > CalmFramesBeforeTap;
        },
        Patience, fmt::format("the popup of {} to take taps", open->closeButton));
    if (FindActive(open->closeButton).empty())
        return true;
    driver.Tap(TapPointOf(open->closeButton));
    driver.RunUntil(
        [&] {
            return FindActive(open->closeButton).empty() && !views->AnyViewsAnimating() && !views->IsFading() &&
                   open->HasLedOn();
        },
        Patience, fmt::format("the popup of {} to close", open->closeButton));
    return true;
}

std::span<const Command> FeatureCommands()
{
    return commands;
}

} // namespace fizzmere::drive
