/*
 * Ties two parallel families of feature records to their JSON keys, one for features and one for
 * scheduled features. Each family has a request, a feature and an answer that sorts the features
 * into four lists. Both use the same keys, but the C++ types are separate, so a key added for one
 * family has to be added for the other by hand if both are to carry it.
 */
#include "cloud/records/FeatureRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterFeatureRecords(TypeModule& module)
{
    // The request sends a string-to-int map of accepted versions, the targeting values and a list
    // of running entries.
    AddRecord<FeaturesGetParameters>(module, "FeaturesGetParameters")
        .Json("acceptedVersions", &FeaturesGetParameters::acceptedVersions)
        .Json("targetingParameters", &FeaturesGetParameters::targetingParameters)
        .Json("running", &FeaturesGetParameters::running);
    // The key is "id" here, where the A/B test and device records use "_id"; mixing the two up
    // would leave the identifier unmatched.
    AddRecord<FeatureDTO>(module, "FeatureDTO")
        .Json("id", &FeatureDTO::id)
        .Json("type", &FeatureDTO::type)
        .Json("name", &FeatureDTO::name)
        .Json("startAt", &FeatureDTO::startAt)
        .Json("endAt", &FeatureDTO::endAt)
        .Json("maxDuration", &FeatureDTO::maxDuration)
        .Json("minDuration", &FeatureDTO::minDuration)
        .Json("meta", &FeatureDTO::meta)
        .Json("metaVersion", &FeatureDTO::metaVersion);
    // The four lists share FeatureDTO, so a feature's state is told by the list it is in and not
    // by a field of its own.
    AddRecord<FeaturesGetResult>(module, "FeaturesGetResult")
        .Json("upcoming", &FeaturesGetResult::upcoming)
        .Json("available", &FeaturesGetResult::available)
        .Json("unavailable", &FeaturesGetResult::unavailable)
        .Json("unsupported", &FeaturesGetResult::unsupported)
        .Json("metaData", &FeaturesGetResult::metaData);
    AddRecord<ScheduledFeaturesGetParameters>(module, "ScheduledFeaturesGetParameters")
        .Json("acceptedVersions", &ScheduledFeaturesGetParameters::acceptedVersions)
        .Json("targetingParameters", &ScheduledFeaturesGetParameters::targetingParameters)
        .Json("running", &ScheduledFeaturesGetParameters::running);
    // Repeats FeatureDTO's nine keys in the same order, which makes the two registrations easy to
    // compare line by line.
    AddRecord<ScheduledFeatureDTO>(module, "ScheduledFeatureDTO")
        .Json("id", &ScheduledFeatureDTO::id)
        .Json("type", &ScheduledFeatureDTO::type)
        .Json("name", &ScheduledFeatureDTO::name)
        .Json("startAt", &ScheduledFeatureDTO::startAt)
        .Json("endAt", &ScheduledFeatureDTO::endAt)
        .Json("maxDuration", &ScheduledFeatureDTO::maxDuration)
        .Json("minDuration", &ScheduledFeatureDTO::minDuration)
        .Json("meta", &ScheduledFeatureDTO::meta)
        .Json("metaVersion", &ScheduledFeatureDTO::metaVersion);
    // Same five keys as FeaturesGetResult, with lists of ScheduledFeatureDTO in place of
    // FeatureDTO.
    AddRecord<ScheduledFeaturesGetResult>(module, "ScheduledFeaturesGetResult")
        .Json("upcoming", &ScheduledFeaturesGetResult::upcoming)
        .Json("available", &ScheduledFeaturesGetResult::available)
        .Json("unavailable", &ScheduledFeaturesGetResult::unavailable)
        .Json("unsupported", &ScheduledFeaturesGetResult::unsupported)
        .Json("metaData", &ScheduledFeaturesGetResult::metaData);
}

} // namespace fizzmere::cloud
