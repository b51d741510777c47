#pragma once

#include "liveops/prerequisites/FeatureMetaDataPrerequisites.h"
#include "purchases/offers/SpecialOfferBase.h"

namespace fizzmere::purchases::offers {

class ISpecialOffersHandler;

/// An offer's two pictures, its own and its side button's. An empty address is never resolved.
class SpecialOffersMetaDataPrerequisites : public liveops::IFeatureMetaDataPrerequisites<SpecialOfferMetaData>
{
public:
    content::PrerequisiteList Get(const SpecialOfferMetaData& metaData) override;
};

/// "Prerequisites Not Resolved" while a scheduled offer's pictures are not downloaded.
class SpecialOfferPrerequisitesValidator : public ISpecialOfferValidator
{
public:
    static constexpr std::string_view NotResolved = "Prerequisites Not Resolved";

    SpecialOfferPrerequisitesValidator(Ref<liveops::IFeatureManager> featureManager,
                                       Ref<ISpecialOffersHandler> specialOffersHandler,
                                       Ref<SpecialOffersMetaDataPrerequisites> specialOffersMetaDataPrerequisites,
                                       Ref<content::IPrerequisites> prerequisites);

    /// Empty for an offer that is not among the scheduled records, or has no metadata.
    std::string ValidateOffer(const Ref<ISpecialOfferBase>& offer) override;

private:
    Ref<liveops::IFeatureManager> featureManager;
    Ref<ISpecialOffersHandler> specialOffersHandler;
    Ref<SpecialOffersMetaDataPrerequisites> specialOffersMetaDataPrerequisites;
    Ref<content::IPrerequisites> prerequisites;
};

} // namespace fizzmere::purchases::offers
