/*
 * Answers questions about one offer by looking its id up in the feature manager on each call; the
 * object itself keeps no offer state. Settings such as priority come from GetOverviewConfig, which
 * the derived class supplies, while the time stamp and the time left come from the activated
 * instance. A lookup may find nothing, and the caller then gets a neutral value such as 0 or an
 * empty text.
 */
#include "purchases/offers/SpecialOfferBase.h"

#include "content/localization/L.h"
#include "liveops/features/IFeatureManager.h"

namespace fizzmere::purchases::offers {

SpecialOfferBase::SpecialOfferBase(Ref<liveops::IFeatureManager> featureManager,
                                   Ref<liveops::IFeatureTypeHandler> handler, Ref<ISpecialOfferValidator> validator,
                                   std::string featureInstanceId)
    : featureManager(std::move(featureManager)),
      handler(std::move(handler)),
      validator(std::move(validator)),
      featureInstanceId(std::move(featureInstanceId))
{}

std::string SpecialOfferBase::GetSpecialOfferType() const
{
    return handler->FeatureType();
}

void SpecialOfferBase::Activate()
{
    // Without feature data this does nothing and reports nothing. CanActivate is not consulted
    // here, so a caller that depends on it must ask first.
    if (const Ref<liveops::FeatureData> feature = GetFeatureData())
        featureManager->ActivateFeature(handler, feature);
}

bool SpecialOfferBase::IsActivated() const
{
    return GetActivatedInstance() != nullptr;
}

bool SpecialOfferBase::CanActivate() const
{
    const Ref<liveops::FeatureData> feature = GetFeatureData();
    return feature && featureManager->CanActivateFeature(handler, feature);
}

int SpecialOfferBase::GetLastShowingTimeStamp() const
{
    const auto instance = GetActivatedInstance();
    // An instance without custom data reads as 0, just like an offer that is not activated.
    const auto data = instance ? As<SpecialOfferInstanceCustomDataBase>(instance->GetCustomInstanceData()) : nullptr;
    return data ? data->didShowTimeStamp : 0;
}

std::string SpecialOfferBase::GetTimeLeft() const
{
    return L::FormatSecondsAsColumnSeparated(GetSecondsLeft(), L::Get("Ended"),
                                             content::TimeFormatOptions::DetailedDaysFormatting);
}

std::string SpecialOfferBase::GetValidationInfo() const
{
    // The validator takes a non-const Ref, hence the cast. The checks run anew on each call, and
    // IsValid goes through here too.
    return validator->ValidateOffer(Ref<ISpecialOfferBase>(const_cast<SpecialOfferBase*>(this)));
}

std::string SpecialOfferBase::GetAnalyticsId() const
{
    const auto overview = GetOverviewConfig();
    return overview ? overview->analyticsId.value_or("") : "";
}

void SpecialOfferBase::SetLastShowingTimeStamp()
{
    const auto instance = GetActivatedInstance();
    if (const auto data =
            instance ? As<SpecialOfferInstanceCustomDataBase>(instance->GetCustomInstanceData()) : nullptr)
        data->didShowTimeStamp = featureManager->ServerTime();
}

int SpecialOfferBase::GetPriority() const
{
    const auto overview = GetOverviewConfig();
    return overview ? overview->priority : 0;
}

int SpecialOfferBase::GetLevelRequired() const
{
    const auto overview = GetOverviewConfig();
    return overview ? overview->levelRequired : 0;
}

bool SpecialOfferBase::IsPersonalised() const
{
    const Ref<liveops::FeatureData> feature = GetFeatureData();
    // The feature record's id decides; the instance id stands in only when no record is found. An
    // id such as smartoffer_7 counts as personalised.
    return (feature ? feature->Id() : featureInstanceId).starts_with(PersonalisedOfferPrefix);
}

Ref<liveops::FeatureData> SpecialOfferBase::GetFeatureData() const
{
    if (const auto instance = GetActivatedInstance())
        return instance->GetFeatureData();
    // This can be none as well, so callers check the result before using it.
    return featureManager->GetFeature(handler, featureInstanceId);
}

Ref<liveops::ActivatedFeatureInstanceData> SpecialOfferBase::GetActivatedInstance() const
{
    return featureManager->GetActivatedFeature(handler, featureInstanceId);
}

int SpecialOfferBase::GetSecondsLeft() const
{
    const auto instance = GetActivatedInstance();
    return instance ? featureManager->GetStabilizedTimeLeftToFeatureDurationEnd(instance) : 0;
}

} // namespace fizzmere::purchases::offers
