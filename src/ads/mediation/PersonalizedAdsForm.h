#pragma once

#include "core/routine/Routine.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
class ITrackingStatus;
class IUserMessagingPlatform;
} // namespace fizzmere::analytics

namespace fizzmere::ads::mediation {

class ILoadingView;

/// The consent form about personalised ads, which follows the first ad and the settings view's privacy button.
class IPersonalizedAdsFormController : public virtual Object
{
public:
    /// Runs the consent platform's form behind a waiting view. The platform keeps and applies the answer.
    virtual Routine ShowForm() = 0;

    /// Whether the player has answered the form once.
    virtual bool HasShownFormBefore() const = 0;

    /// Whether the platform requires an answer where tracking is authorised or unknown to the phone.
    virtual bool ShouldShowForm() const = 0;
};

class IPersonalizedAdsConsentAnalyticsReporter : public virtual Object
{
public:
    virtual void ReportConsentFormShown() = 0;
    virtual void ReportConsentFormClosed() = 0;
};

class PersonalizedAdsConsentAnalyticsReporter : public IPersonalizedAdsConsentAnalyticsReporter
{
public:
    explicit PersonalizedAdsConsentAnalyticsReporter(Ref<analytics::IAnalytics> analytics);

    void ReportConsentFormShown() override;
    void ReportConsentFormClosed() override;

private:
    Ref<analytics::IAnalytics> analytics;
};

class PersonalizedAdsFormController : public IPersonalizedAdsFormController
{
public:
    PersonalizedAdsFormController(Ref<analytics::IUserMessagingPlatform> userMessagingPlatform,
                                  Ref<ILoadingView> loadingView, Ref<analytics::ITrackingStatus> trackingStatus,
                                  Ref<IPersonalizedAdsConsentAnalyticsReporter> analyticsReporter);

    Routine ShowForm() override;
    bool HasShownFormBefore() const override;
    bool ShouldShowForm() const override;

private:
    Ref<analytics::IUserMessagingPlatform> userMessagingPlatform;
    Ref<ILoadingView> loadingView;
    Ref<analytics::ITrackingStatus> trackingStatus;
    Ref<IPersonalizedAdsConsentAnalyticsReporter> analyticsReporter;
};

void RegisterPersonalizedAdsFormTypes(TypeModule& module);

} // namespace fizzmere::ads::mediation
