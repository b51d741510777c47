#pragma once

#include "analytics/consent/PlayerConsents.h"
#include "core/object/Event.h"

#include <optional>
#include <string>

// The terms that a new player confirms before playing, when the configuration asks for it.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::analytics {

class IAnalytics;

struct AgeInfoConfig
{
    bool isActive = false;
    std::optional<std::string> termsOfServiceURL;
    std::optional<std::string> privacyPolicyURL;
};

class IAgeInfoManager : public virtual Object
{
public:
    Event<> OnConsentViewShown;

    /// Only after a confirmation.
    Event<> OnConsentViewClosed;
    Event<> OnConsentViewDeclined;
};

/// Has a new player confirm the terms, once, while the configuration asks for it. Despite the name it asks for no age.
class AgeInfoManager : public IAgeInfoManager, public IPlayerConsent
{
public:
    class IDataProvider : public virtual Object
    {
    public:
        virtual const AgeInfoConfig& Config() const = 0;
    };

    AgeInfoManager(Weak<ui::UIViewManager> views, Ref<IAnalytics> analytics, Ref<IDataProvider> provider);

    static bool UserHasConsented();
    static void SetUserHasConsented(bool consented);
    bool ShouldShowPopup() const;
    Routine TryShowPopup();

    int GetPriority() const override { return 1; }
    bool ShouldShow() const override { return true; }
    Routine Show() override { return TryShowPopup(); }

private:
    void OnDeclined();

    Weak<ui::UIViewManager> views;
    Ref<IAnalytics> analytics;
    Ref<IDataProvider> provider;
};

foundation::SystemBuilder AgeInfoManagerSystemBuilder();
void RegisterAgeInfoTypes(TypeModule& module);

} // namespace fizzmere::analytics
