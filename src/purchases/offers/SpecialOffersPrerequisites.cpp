/*
 * Holds an offer back until its pictures are cached. The validator finds the offer's metadata
 * through the feature manager, has it turned into a list of picture addresses and asks the
 * prerequisites service whether that list is resolved; an empty string means no objection.
 */
#include "purchases/offers/SpecialOffersPrerequisites.h"

#include "content/url_caching/UrlCaching.h"
#include "purchases/offers/SpecialOffersHandler.h"

namespace fizzmere::purchases::offers {

content::PrerequisiteList SpecialOffersMetaDataPrerequisites::Get(const SpecialOfferMetaData& metaData)
{
    const auto& overview = metaData.overview;
    // A missing overview or address becomes an empty string, so the list has two entries in every
    // case.
    return {New<content::UrlCacherPrerequisite>(overview ? overview->textureURL.value_or("") : ""),
            New<content::UrlCacherPrerequisite>(overview ? overview->SideMapButtonTextureURL().value_or("") : "")};
}

SpecialOfferPrerequisitesValidator::SpecialOfferPrerequisitesValidator(
    Ref<liveops::IFeatureManager> featureManager, Ref<ISpecialOffersHandler> specialOffersHandler,
    Ref<SpecialOffersMetaDataPrerequisites> specialOffersMetaDataPrerequisites,
    Ref<content::IPrerequisites> prerequisites)
    : featureManager(std::move(featureManager)),
      specialOffersHandler(std::move(specialOffersHandler)),
      specialOffersMetaDataPrerequisites(std::move(specialOffersMetaDataPrerequisites)),
      prerequisites(std::move(prerequisites))
{}

std::string SpecialOfferPrerequisitesValidator::ValidateOffer(const Ref<ISpecialOfferBase>& offer)
{
    const Ref<liveops::FeatureData> feature =
        featureManager->GetFeature(specialOffersHandler, offer->FeatureInstanceId());
    if (!feature || !feature->metaData)
        return "";
    const auto metaData = featureManager->GetFeatureInstanceMetaData<SpecialOfferMetaData>(feature);
    // A feature with metadata can still give null for this type, and the pointer is dereferenced
    // below.
    if (!metaData)
        return "";
    // The explicit std::string is needed because a string_view does not convert to one implicitly.
    return prerequisites->ArePrerequisitesResolved(specialOffersMetaDataPrerequisites->Get(*metaData))
               ? ""
               : std::string(NotResolved);
}

} // namespace fizzmere::purchases::offers
