/*
 * Shows the dialogs that settings synchronization needs and lets the caller wait until they have
 * closed. A dialog is instantiated from its template, given its texts where it takes any, and
 * handed to Show, whose routine the caller waits on. The notice about an incompatible version
 * takes two steps: ShowIncompatibilityInfo only records that it is due, and Run shows it when the
 * placement is run. Both steps work on one object, as the builder registers and publishes the same
 * provider.
 */
#include "player_state/sync/UserSettingsProvider.h"

#include "accounts/views/UserSettingsViews.h"
#include "ads/placements/Placement.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/SystemBuilder.h"
#include "player_state/sync/IUserSettingsProvider.h"
#include "runtime/store_launcher/StoreLauncher.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::player_state {

using namespace accounts;

namespace {

// The handle is weak, so holding it does not keep the view alive; Show relies on that to notice a
// view that has been destroyed.
template <class View>
Weak<View> CreateView()
{
    return Instantiate(Resources::Require<View>(View::templatePath));
}

class UserSettingsProvider : public IUserSettingsProvider, public ads::IPlacementRunnableCanBreak
{
public:
    struct Services
    {
        Ref<ui::IViewPresentation> presentation;
        Ref<runtime::IStoreLauncher> storeLauncher;
        Ref<runtime::ISystemInfo> systemInfo;
        Ref<IUserSettingsProviderLoggedAccountNameGetter> accountName;
        Ref<IUserSettingsProviderSettingsStateStringBuilder> summary;
    };

    explicit UserSettingsProvider(Services services) : services(std::move(services)) {}

    void ShowIncompatibilityInfo(const std::optional<std::string>& minVersion) override
    {
        // A missing version is stored as an empty string rather than as no value, because Run
        // takes any stored value to mean that the notice is due.
        minRequiredVersion = minVersion.value_or("");
    }

    Routine ShowApplicationQuitView() override { return Show(CreateView<UserSettingsProviderApplicationQuitView>()); }

    Routine ChooseUserSettingsForUserSwitch(Ref<JsonMap> localPrivate, Ref<JsonMap> remotePrivate,
                                            Ref<EnumeratorResult<LoginPickResult>> pick) override
    {
        const auto notice = CreateView<UserSettingsProviderSecondaryLoginView>();
        notice->Initialize(services.accountName->GetCurrentLoggedAccountName());
        co_yield Show(notice);

        // Only the confirm button gives up the progress on this device, however else the view may be closed.
        pick->value = LoginPickResult::Cancel;
        const auto comparison = CreateView<UserSettingsProviderSettingsSettingsDiffView>();
        // The callback holds its own reference to the result, so a click can write to it whatever
        // has become of this routine.
        comparison->OnConfirmClicked.Subscribe([pick] { pick->value = LoginPickResult::Continue; });
        comparison->Initialize(services.summary->Build(localPrivate), services.summary->Build(remotePrivate));
        co_yield Show(comparison);
    }

    std::string ID() const override { return "IncompatibleVersionPlacement"; }

    Routine Run(Ref<ads::PlacementViewMediator>, Ref<EnumeratorResult<bool>>) override
    {
        // The order matters: while nothing is due, the test stops before the exchange and the flag
        // stays false. Swapped, a first run without a version would use up the one showing of the
        // session.
        if (!minRequiredVersion || std::exchange(notificationShownInThisSession, true))
            co_return;

        const auto view = CreateView<UserSettingsProviderIncompatibilityView>();
        view->Initialize(services.systemInfo->GetVersionName(), *minRequiredVersion, services.storeLauncher);
        co_yield Show(view);
    }

private:
    /// Ends when the view closes, by one of its buttons or because the game has moved on.
    Routine Show(Weak<ui::UIView> view)
    {
        services.presentation->ShowView(view);
        while (view && !view->IsClosing())
            co_yield NextFrame;
    }

    Services services;

    /// Set once the notice is due.
    std::optional<std::string> minRequiredVersion;
    bool notificationShownInThisSession = false;
};

} // namespace

foundation::SystemBuilder UserSettingsProviderSystemBuilder()
{
    return [](Ref<ads::IPlacementRunnableRegistry> placements, Ref<runtime::IStoreLauncher> storeLauncher,
              Ref<runtime::ISystemInfo> systemInfo, Ref<ui::IViewPresentation> presentation,
              Ref<IUserSettingsProviderLoggedAccountNameGetter> accountName,
              Ref<IUserSettingsProviderSettingsStateStringBuilder> summary) {
        const auto provider = New<UserSettingsProvider>(
            UserSettingsProvider::Services{presentation, storeLauncher, systemInfo, accountName, summary});
        placements->RegisterRunnable(provider);
        return foundation::Publish<IUserSettingsProvider>(provider);
    };
}

} // namespace fizzmere::player_state
