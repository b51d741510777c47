/*
 * Drives the settings popup: toggles for music, sound and notifications, account and help buttons,
 * the ads consent form, and labels with version details. The state lives in the managers; click
 * handlers change it there, and UpdateUI reads it back into the buttons. Login and the return to
 * the start screen run on the shared fiber pool, since they can outlast this view, while the
 * consent form has a fiber of its own.
 */
#include "popups/settings/SettingsView.h"

#include "accounts/account/IAccount.h"
#include "accounts/authentication_views/AccountViewController.h"
#include "accounts/authentication_views/AuthenticationControllers.h"
#include "ads/mediation/PersonalizedAdsForm.h"
#include "board_view/audio/AudioManager.h"
#include "content/localization/L.h"
#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/data/MainProgressionManager.h"
#include "map/MainMapView.h"
#include "meta/notifications/NotificationManager.h"
#include "popups/widgets/Buttons.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/system_info/SystemInfoHelper.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewLayer.h"
#include "ui/views/UIViewManager.h"
#include "user_support/ui/ConversationViewController.h"
#include "user_support/ui/UserSupportDisplayers.h"

#include <fmt/format.h>

namespace fizzmere::popups {

using board_view::AudioManager;
using meta::NotificationManager;
using runtime::SystemInfoHelper;

namespace {

// Gives the bundle's file name with the last part of its address, whose slash is kept: file name
// "levels" and address "a/b/12" give "levels (/12)". An address without a slash is shown whole.
std::string DescribeDatabase(const level::LevelDatabase& database)
{
    if (!database.assetBundleInfo)
        return "Default Database";
    const std::string& url = database.assetBundleInfo->url;
    const std::size_t slash = url.rfind('/');
    return fmt::format("{} ({})", database.assetBundleInfo->filename, slash == url.npos ? url : url.substr(slash));
}

std::string GetNotificationsButtonText(bool disabled)
{
    return disabled ? L::Get("Notifications Disabled") : L::Get("Notifications Enabled");
}

// Switches to the loading view and then back to a new map. It is a free function that holds no
// pointer to the settings view, which may go away with the first switch.
Routine StartScreenFlow()
{
    const Weak<ui::UIViewManager> views = ui::UIViewManager::Instance();
    // The level in focus is read before the fade, while the old map can still be found. If no map
    // is shown, a default LevelProxy takes its place.
    const auto shown = views->FindView<map::MainMapView>();
    const level::LevelProxy focus = shown ? shown->LevelToFocus() : level::LevelProxy();

    // The boot's loading view belongs to the game, above this folder, so it is found by its described name.
    const Type* loadingView = TypeRegistry::Global().Find("LoadingView");
    // The lookup by name can fail, unlike a type known to the compiler, and the reference below
    // needs a valid type.
    if (!loadingView)
        throw Error(ErrorKind::NullReference, "There is no view LoadingView");
    views->FadeAndSwitchView(*loadingView);
    // Both halves of the first fade must finish before the second switch begins, or the two
    // transitions would overlap.
    co_yield views->WaitForFadeDown();
    co_yield views->WaitForFadeUp();
    co_yield FiberHelper::Wait(0.1f);
    // The new map gets the saved level for both of its leading values, so it opens where the
    // player left.
    views->FadeAndSwitchView<map::MainMapView>({Any(map::MapViewInitData{focus, focus, {}, false})});
}

} // namespace

void SettingsView::Describe(TypeBuilder<SettingsView>& type)
{
    type.Name("SettingsView")
        .Base<UIView>()
        .Field("musicToggleButton", &SettingsView::musicToggleButton)
        .Field("soundToggleButton", &SettingsView::soundToggleButton)
        .Field("notificationToggleButton", &SettingsView::notificationToggleButton)
        .Field("notificationTitle", &SettingsView::notificationTitle)
        .Field("versionLabel", &SettingsView::versionLabel)
        .Field("levelDatabaseLabel", &SettingsView::levelDatabaseLabel)
        .Field("configVersionLabel", &SettingsView::configVersionLabel)
        .Field("signInButton", &SettingsView::signInButton)
        .Field("myAccountButton", &SettingsView::myAccountButton)
        .Method("MyAccountClicked", &SettingsView::MyAccountClicked)
        .Method("ButtonSocialLoginClicked", &SettingsView::ButtonSocialLoginClicked)
        .Method("MusicClicked", &SettingsView::MusicClicked)
        .Method("SoundClicked", &SettingsView::SoundClicked)
        .Method("CancelNotificationsClicked", &SettingsView::CancelNotificationsClicked)
        .Method("ToStartScreen", &SettingsView::ToStartScreen)
        .Method("PersonalizedAdsClicked", &SettingsView::PersonalizedAdsClicked)
        .Method("ButtonCloseClicked", &SettingsView::ButtonCloseClicked)
        .Method("HelpClicked", &SettingsView::HelpClicked);
}

void SettingsView::ViewLoad(const ui::ViewParameters&)
{
    const auto configuration = foundation::ManagerRepository::Get<runtime::IConfigurationManager>();
    // Version 1.2 with bundle version 34 reads "Version 1.2-34". These three labels are set on
    // loading and are not touched by UpdateUI.
    versionLabel->SetText(
        fmt::format("Version {}-{}", SystemInfoHelper::BundleShortVersion(), SystemInfoHelper::BundleVersion()));
    configVersionLabel->SetText(fmt::format("Config v{}", configuration->GetVersion()));
    levelDatabaseLabel->SetText(DescribeDatabase(*level::MainProgressionManager::Instance()->GetDatabase()));
}

void SettingsView::UpdateUI()
{
    musicToggleButton->SetIsOn(AudioManager::Instance()->MusicActive());
    soundToggleButton->SetIsOn(AudioManager::Instance()->SoundEffectsActive());
    // The manager stores whether notifications are blocked, the opposite of what the toggle shows,
    // hence the negation below.
    const bool blocked = NotificationManager::Instance()->LocalNotificationsBlocked();
    notificationToggleButton->SetIsOn(!blocked);
    notificationTitle->SetText(GetNotificationsButtonText(blocked));
    SetLoggingButtonTitle();
}

void SettingsView::SetLoggingButtonTitle()
{
    // One condition drives both buttons, so exactly one of them is set active.
    const bool loggedIn = foundation::ManagerRepository::Get<accounts::IAccount>()->IsUserLoggedIn();
    myAccountButton->SetActive(loggedIn);
    signInButton->SetActive(!loggedIn);
}

void SettingsView::OpenAccountView()
{
    foundation::ManagerRepository::Get<accounts::AccountViewControllerFactory>()
        ->CreateAccountViewController()
        ->Initialize();
}

void SettingsView::ButtonSocialLoginClicked()
{
    FiberCtrl::Pool().Run(DoSocialLogin(this));
}

// Takes a weak pointer instead of using members, because the player may close the settings while
// the dialogs are open. The pointer is therefore tested again after the login.
Routine SettingsView::DoSocialLogin(Weak<SettingsView> view)
{
    const auto controller = foundation::ManagerRepository::Get<accounts::IAuthenticationControllerFactory>()
                                ->CreateAuthenticationController();
    const auto result = New<EnumeratorResult<accounts::AuthenticationResult>>();

    // The dialogs dim the screen themselves.
    const Weak<ui::UIViewLayer> layer = view ? ui::UIViewManager::Instance()->GetViewLayer(*view) : nullptr;
    // A missing view, layer or quad just leaves the dimming as it is.
    const Weak<SceneObject> backfill = layer ? layer->Owner()->Find("[BackFillQuad]") : nullptr;
    if (backfill)
        backfill->SetActive(false);
    // Brings the backfill back on any end of the routine, including an error or termination. The
    // capture is weak, as the layer's quad may be destroyed in the meantime.
    co_yield Fiber::OnExit{[backfill] {
        if (backfill)
            backfill->SetActive(true);
    }};

    co_yield controller->AuthenticateBasedOnLoginState(result);
    // The refresh asks the account itself, so the buttons are right whether the login succeeded,
    // failed or was cancelled.
    if (view)
        view->UpdateUI();
}

void SettingsView::MusicClicked()
{
    // Takes the toggle's state as the wanted one, so the toggle must have switched before this
    // handler runs. SoundClicked relies on the same order.
    AudioManager::Instance()->SetMusicActive(musicToggleButton->IsOn());
}

void SettingsView::SoundClicked()
{
    AudioManager::Instance()->SetSoundEffectsActive(soundToggleButton->IsOn());
}

void SettingsView::CancelNotificationsClicked()
{
    const Ref<NotificationManager> notifications = NotificationManager::Instance();
    // Flips the stored flag without reading the toggle. If notifications were allowed, the flag
    // becomes true, and UpdateUI then turns the toggle off and shows "Notifications Disabled".
    notifications->SetLocalNotificationsBlocked(!notifications->LocalNotificationsBlocked());
    UpdateUI();
}

void SettingsView::PersonalizedAdsClicked()
{
    // A repeated click ends the form still in progress, so that two never run side by side.
    consentFormFiber->Terminate();
    consentFormFiber->Start(
        foundation::ManagerRepository::Get<ads::mediation::IPersonalizedAdsFormController>()->ShowForm());
}

void SettingsView::HelpClicked()
{
    foundation::ManagerRepository::Get<user_support::IUserSupportDisplayers>()
        ->ShowView<user_support::ConversationViewController>();
}

void SettingsView::ToStartScreen()
{
    // Runs on the pool because a fiber owned by this view could end with it, halfway through the
    // switch, and leave the player on the loading view.
    FiberCtrl::Pool().Run(StartScreenFlow());
}

} // namespace fizzmere::popups
