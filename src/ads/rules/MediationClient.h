#pragma once

#include "ads/mediation/MediationSettings.h"
#include "engine/scene/Component.h"
#include "foundation/lifecycle/ComponentLifecycleHandler.h"
#include "foundation/lifecycle/LifecycleBroadcaster.h"

// The game's side of the ad mediation: its settings, the spinner while the consent form comes up, and the settings
// view's privacy button.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ui {
class ISpinnerViewController;
}

namespace fizzmere::ads {

namespace mediation {
class IPersonalizedAdsFormController;
}

/// The game's spinner with "Please wait...".
class IronsourceLoadingView final : public mediation::ILoadingView
{
public:
    explicit IronsourceLoadingView(Ref<ui::ISpinnerViewController> spinnerViewController);

    void ShowLoadingView() override;
    void CloseLoadingView() override;

private:
    Ref<ui::ISpinnerViewController> spinnerViewController;
    Weak<Object> spinnerView;
};

/// The personalised-ads button of the settings view, which the view shows only once the player has answered the
/// consent form.
class SettingsViewPersonalizedAdsButtonComponent final : public foundation::LifecycleBroadcaster
{
public:
    static void Describe(TypeBuilder<SettingsViewPersonalizedAdsButtonComponent>& type);

    void EnableButton();
    void DisableButton();

private:
    Weak<SceneObject> button;
};

/// Decides the button as each settings view is made.
class SettingsViewPersonalizedAdsButtonComponentController final
    : public foundation::ComponentLifecycleHandler<SettingsViewPersonalizedAdsButtonComponent>
{
public:
    explicit SettingsViewPersonalizedAdsButtonComponentController(
        Ref<mediation::IPersonalizedAdsFormController> personalizedAdsFormController);

private:
    void InitializeComponent(const Weak<SettingsViewPersonalizedAdsButtonComponent>& component) override;

    Ref<mediation::IPersonalizedAdsFormController> personalizedAdsFormController;
};

/// The game's settings of the mediation, with the app key of the setting IRONSOURCE_APP_KEY and the device id.
mediation::IronsourceData GameIronsourceData(std::string appKey, std::string deviceId);

/// Builds the mediation over the stand-in ad network and publishes its IPersonalizedAdsFormController. Under the
/// setting DEVELOPMENT_ADS it also registers the development providers, whose fake views then win.
foundation::SystemBuilder IronsourceMediationClientSystemBuilder();

void RegisterMediationClientTypes(TypeModule& module);

} // namespace fizzmere::ads
