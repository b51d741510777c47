/*
 * Asks the backend for the player's features and turns the answer into SynchronizationData. The
 * request is built from the manager's handlers and running instances and from the targeting
 * parameters; the routine then waits for it and converts the four lists or writes an error text.
 * Success and failure both end at the same callback.
 */
#include "liveops/features/FeaturesCloud.h"

#include "cloud/api/RequestFactory.h"
#include "cloud/records/FeatureRecords.h"
#include "cloud/request/TargetingParameters.h"
#include "liveops/features/IFeatureManager.h"

namespace fizzmere::liveops {

using namespace cloud;

namespace {

// A list that the answer leaves out becomes an empty one: two available records and no upcoming
// list give sizes 2 and 0.
std::vector<Ref<FeatureData>> Converted(const std::optional<std::vector<FeatureDTO>>& records)
{
    std::vector<Ref<FeatureData>> features;
    for (const FeatureDTO& record : records.value_or(std::vector<FeatureDTO>()))
        features.push_back(FeatureData::FromDTO(record));
    return features;
}

} // namespace

FeaturesCloud::FeaturesCloud(Ref<IRequestFactory> requestFactory, Ref<ITargetingParametersHandler> targeting)
    : requestFactory(std::move(requestFactory)), targeting(std::move(targeting))
{}

Routine FeaturesCloud::RefreshFeatures(Ref<IFeatureManager> featureManager, SynchronizationData data, Callback callback)
{
    // The map and the vector are created here, even if they stay empty, because the loops below
    // write into them through ->.
    FeaturesGetParameters parameters{.acceptedVersions = OrderedMap<std::string, int>(),
                                     .targetingParameters = targeting->GetTargetingParameters(),
                                     .running = std::vector<std::string>()};
    // If two handlers share a feature type, the later one wins: versions 2 and then 3 send 3.
    for (const Ref<IFeatureTypeHandler>& handler : featureManager->GetAllFeatureHandlers())
        parameters.acceptedVersions->insert_or_assign(handler->FeatureType(), handler->MetaDataVersion());
    for (const Ref<ActivatedFeatureInstanceData>& instance : featureManager->GetAllActivatedFeaturesUnfiltered())
        parameters.running->push_back(instance->Id());

    const auto request = requestFactory->CreateFeaturesGetRequest(parameters, RequestPriority::Default);
    co_yield request->Execute();

    const auto response = request->GetResponse();
    // On failure the four lists stay as the caller passed them, so check cloudError before using
    // them.
    if (response->WasSuccessful())
    {
        const FeaturesGetResult& result = response->GetResult();
        data.cloudAvailableFeatures = Converted(result.available);
        data.cloudUnavailableFeatures = Converted(result.unavailable);
        data.cloudUpcomingFeatures = Converted(result.upcoming);
        data.cloudUnsupportedFeatures = Converted(result.unsupported);
    }
    else
        data.cloudError = "Failed to get upcoming features: " + response->GetErrorInfo();

    if (callback)
        callback(std::move(data));
}

} // namespace fizzmere::liveops
