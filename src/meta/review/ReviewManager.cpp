/*
 * Supplies the game's side of two store prompts: asking for a rating and offering a newer version.
 * ReviewManager passes the configured thresholds to its base class, at construction and on each
 * configuration update, and overrides the views that the base can show, returning the player's
 * choices through answer callbacks. LiveVersionUpdateManager registers with the map's popups and
 * adds its message when the installed version number is below the configured one. The views are
 * routines that wait for the view to close before they act on the result.
 */
#include "meta/review/ReviewManager.h"

#include "content/localization/L.h"
#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/boot/Constants.h"
#include "level/analytics/Analytics.h"
#include "popups/dialogs/AskForReviewView.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/rewards/ReviewRewardView.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "runtime/tools/URLHelper.h"
#include "ui/views/UIViewManager.h"
#include "ui/views/UIViewState.h"

namespace fizzmere::meta {

using device::review::AskForReviewViewResult;
using device::review::FeedbackResult;
using runtime::VelmoraPlayerPrefs;

namespace {

// Returns a copy, and falls back to the struct's defaults, all 0, when no configuration is
// present, so callers need no null check.
ReviewConfig CurrentConfig(const runtime::IConfigurationManager& configurationManager)
{
    const auto config = configurationManager.GetConfig<ReviewConfig>();
    return config ? *config : ReviewConfig{};
}

} // namespace

// The base class is initialized before the member, so both thresholds are read from the parameter
// before it is moved into configurationManager. Moving it any earlier would leave CurrentConfig
// with an emptied reference.
ReviewManager::ReviewManager(Ref<runtime::IConfigurationManager> configurationManager, Ref<user_support::IUser> user,
                             Ref<user_support::ICloudRequestFactory> cloudRequestFactory)
    : ReviewManagerBase(game::Constants::ITUNES_ID(), CurrentConfig(*configurationManager).AskForReviewEveryNthRun,
                        CurrentConfig(*configurationManager).AskForReviewMinInterval, std::move(user),
                        std::move(cloudRequestFactory)),
      configurationManager(std::move(configurationManager))
{
    // The parameter of the same name hides the member and has been moved from by now, so this-> is
    // needed here.
    this->configurationManager->ConfigurationUpdated.Subscribe(this, &ReviewManager::OnConfigurationUpdated);
}

void ReviewManager::OnConfigurationUpdated()
{
    const ReviewConfig config = CurrentConfig(*configurationManager);
    UpdateConfig(config.AskForReviewEveryNthRun, config.AskForReviewMinInterval);
}

Routine ReviewManager::ShowAskForReviewView(ReviewAnswer answer)
{
    const auto state = ui::UIViewManager::Instance()->ShowView<popups::AskForReviewView>();
    co_yield state->WaitForClose();
    // Keeps its default values if the view closes without a Result of this type, so the answer
    // callback is called in that case too.
    popups::AskForReviewView::Result result;
    // Held in a local because TryGet returns a pointer into it, which must stay valid while the
    // result is copied.
    const Any closing = state->ClosingResult();
    if (const auto* closed = closing.TryGet<popups::AskForReviewView::Result>())
        result = *closed;
    // The event has always sent the don't-ask-again choice under this name.
    level::Analytics::Instance()->LogReviewViewInteraction(
        result.askForReviewViewResult != AskForReviewViewResult::EXIT, result.dontAskAgain);
    answer(result.askForReviewViewResult, result.dontAskAgain);
}

Routine ReviewManager::ShowAskForFeedbackView(FeedbackAnswer answer)
{
    const auto state = ui::UIViewManager::Instance()->ShowView<popups::MessageBoxView>(
        {L::Get("Feedback"), L::Get("We want to hear from you. What would it take to make Fizzmere a 5 Star game?"),
         L::Get("Tell Us"), L::Get("Not Now")});
    co_yield state->WaitForClose();
    // Closing value 0 stands for "Tell Us"; any other way of closing counts as not now.
    answer(state->ClosedWith(0) ? FeedbackResult::NOW : FeedbackResult::NOT_NOW);
}

Routine ReviewManager::ShowRewardForReviewView()
{
    // The reward view is skipped for good once the stored flag is set; a flag that was never
    // stored reads as false.
    if (VelmoraPlayerPrefs::GetBool(PREFS_GOT_REWARD, false))
        co_return;
    co_yield ui::UIViewManager::Instance()->ShowView<popups::ReviewRewardView>()->WaitForClose();
    // Set only after the view has closed. If the application ends while the view is open, the flag
    // stays unset and the view can be shown again.
    VelmoraPlayerPrefs::SetBool(PREFS_GOT_REWARD, true);
    VelmoraPlayerPrefs::Save();
}

Routine ReviewManager::ShowThankYouView()
{
    co_yield ui::UIViewManager::Instance()
        ->ShowView<popups::MessageBoxView>({L::Get("Thank you!"), L::Get("Thank you for your feedback!"), L::Get("Ok")})
        ->WaitForClose();
}

LiveVersionUpdateManager::LiveVersionUpdateManager()
{
    map::MapPopupManager::Instance()->RegisterPopupObject(Ref<map::IMapPopup>(this));
}

void LiveVersionUpdateManager::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    // The level index plays no part: the offer depends on the version numbers alone.
    if (ShouldShowPopup())
        popupFlow.AddPopup(ShowPopup());
}

bool LiveVersionUpdateManager::ShouldShowPopup() const
{
    const auto config =
        foundation::ManagerRepository::Get<runtime::IConfigurationManager>()->GetConfig<LiveVersionConfig>();
    // Without a configuration there is no version to compare with, so nothing is offered.
    if (!config)
        return false;
    // An installed 412 against a configured 415 offers the update; 415 against 415 doesn't. A
    // bundle version that can't be parsed as an integer counts as 0, so any positive configured
    // number offers the update.
    return TryParse<int>(runtime::SystemInfoHelper::BundleVersion()).value_or(0) < config->VersionNumber;
}

Routine LiveVersionUpdateManager::ShowPopup()
{
    const auto state = ui::UIViewManager::Instance()->ShowView<popups::MessageBoxView>(
        {L::Get("New Version"), L::Get("New version available. Update now?"), L::Get("Update"), L::Get("Not Now")});
    co_yield state->WaitForClose();
    // Only the first button, "Update", leads to the store; any other closing value leaves the
    // player on the map.
    if (state->ClosedWith(0))
        LaunchStore();
}

void LiveVersionUpdateManager::LaunchStore()
{
    // The market scheme is Android's link to a store page, chosen here by the application's own
    // bundle identifier.
    runtime::URLHelper::OpenURL("market://details?id=" + runtime::SystemInfoHelper::BundleIdentifier());
}

void RegisterReviewTypes(TypeModule& module)
{
    module.Add<ReviewConfig>("ReviewConfig")
        .Attributes(runtime::ConfigProviderAttribute{"ReviewConfig"})
        .Json("AskForReviewEveryNthRun", &ReviewConfig::AskForReviewEveryNthRun)
        .Json("AskForReviewMinInterval", &ReviewConfig::AskForReviewMinInterval)
        .Json("Layout", &ReviewConfig::Layout);
    module.Add<LiveVersionConfig>("LiveVersionConfig")
        .Attributes(runtime::ConfigProviderAttribute{"LiveVersionConfig"})
        .Json("VersionNumber", &LiveVersionConfig::VersionNumber);
    module.Add<ReviewManager>("ReviewManager");
    module.Add<LiveVersionUpdateManager>("LiveVersionUpdateManager");
}

} // namespace fizzmere::meta
