#include "liveops/features/FeatureData.h"

#include "cloud/records/FeatureRecords.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::liveops {

Ref<FeatureData> FeatureData::FromDTO(const cloud::FeatureDTO& dto)
{
    auto feature = New<FeatureData>();
    feature->id = dto.id;
    feature->type = dto.type;
    feature->startUnixTime = dto.startAt;
    feature->endUnixTime = dto.endAt;
    feature->maxDuration = dto.maxDuration;
    feature->minDuration = dto.minDuration;
    feature->metaData = dto.meta;
    feature->metaVersion = dto.metaVersion;
    return feature;
}

void FeatureData::RegisterTypes(TypeModule& module)
{
    module.Add<FeatureData>("VelmoraModules.FeatureManager.FeatureData")
        .Json("id", &FeatureData::id)
        .Json("type", &FeatureData::type)
        .Json("startAt", &FeatureData::startUnixTime)
        .Json("endAt", &FeatureData::endUnixTime)
        .Json("maxDuration", &FeatureData::maxDuration)
        .Json("minDuration", &FeatureData::minDuration);
}

const std::string& FeatureData::Id() const
{
    static const std::string none;
    return id ? *id : none;
}

const std::string& FeatureData::Type() const
{
    static const std::string none;
    return type ? *type : none;
}

void FeatureMetaData::RegisterTypes(TypeModule& module)
{
    module.Add<FeatureMetaData>("VelmoraModules.FeatureManager.FeatureMetaData");
}

void FeatureNotificationSettings::RegisterTypes(TypeModule& module)
{
    module.Add<FeatureNotificationSettings>("VelmoraModules.FeatureManager.FeatureNotificationSettings")
        .Json("NotificationsEnabled", &FeatureNotificationSettings::notificationsEnabled)
        .Json("NotificationTimes", &FeatureNotificationSettings::notificationTimes);
}

LocalFeature LocalFeature::CreateFromServerTime(int serverTime)
{
    return CreateFromFeatureInstanceIdentifier(std::string(Prefix) + std::to_string(serverTime));
}

LocalFeature LocalFeature::CreateFromFeatureInstanceIdentifier(std::string id)
{
    return {std::move(id), NewMetaData()};
}

Ref<JsonMap> LocalFeature::NewMetaData()
{
    return JsonMap::Of({{"isLocal", true}});
}

} // namespace fizzmere::liveops
