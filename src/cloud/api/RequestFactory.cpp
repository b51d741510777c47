/*
 * Expands the endpoint table into one factory method per row. Each turns its parameter record into
 * a JSON map and puts it, with the row's path and authentication mode, into a request that holds
 * the factory's runner. The builder at the end publishes the factory.
 */
#include "cloud/api/RequestFactory.h"

#include "cloud/records/AbTestRecords.h"
#include "cloud/records/AssetBundleRecords.h"
#include "cloud/records/ConfigurationRecords.h"
#include "cloud/records/DeviceRecords.h"
#include "cloud/records/EmailSubscriptionRecords.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/EngagementRewardRecords.h"
#include "cloud/records/FeatureRecords.h"
#include "cloud/records/GenericTournamentRecords.h"
#include "cloud/records/LeaderboardRecords.h"
#include "cloud/records/LevelDashRecords.h"
#include "cloud/records/LevelHelpRecords.h"
#include "cloud/records/LevelRatingRecords.h"
#include "cloud/records/ProfileRecords.h"
#include "cloud/records/SocialChallengeRecords.h"
#include "cloud/records/StarTournamentRecords.h"
#include "cloud/records/TeamChatRecords.h"
#include "cloud/records/TeamHelpRecords.h"
#include "cloud/records/TeamRecords.h"
#include "cloud/records/TournamentRecords.h"
#include "cloud/records/UserRecords.h"
#include "cloud/records/UserSettingsRecords.h"
#include "cloud/records/UserSupportRecords.h"
#include "cloud/records/WebshopRecords.h"
#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::cloud {

namespace {

// Handed over in the request's description, so that code knowing just ICloudResponse can create a
// response with the right result type.
template <class Result>
Ref<ICloudResponse> NewResponse()
{
    return New<CloudResponse<Result>>();
}

} // namespace

// The GetProfile row, for example, becomes CreateGetProfileRequest, which takes NullParameters and
// returns a CloudRequest of ProfileResult. The mode is pasted after AuthenticationMode::, so a row
// must name one of its enumerators. The body is serialised when the request is made, not when it
// is run.
#define DEFINE_OPERATION(Name, path, mode, Parameters, Result)                                                         \
    Ref<CloudRequest<Result>> IRequestFactory::Create##Name##Request(const Parameters& requestBody,                    \
                                                                     RequestPriority priority) const                   \
    {                                                                                                                  \
        const Ref<JsonMap> parameters = runtime::JsonSerializer::ObjectToHashtable(requestBody);                       \
        return New<CloudRequest<Result>>(                                                                              \
            runner, RequestDescription{path, AuthenticationMode::mode, priority, parameters, NewResponse<Result>});    \
    }
// The records must be complete types here, while the header merely declares them, so a row with
// new records needs their header included above.
FIZZMERE_ENDPOINTS(DEFINE_OPERATION)
#undef DEFINE_OPERATION

foundation::SystemBuilder VelmoraGwsApiSystemBuilder()
{
    return [](Ref<ICloudRequestRunner> runner) {
        return foundation::Publish<IRequestFactory>(New<IRequestFactory>(runner));
    };
}

} // namespace fizzmere::cloud
