/*
 * Registers the live features' types with one type module: the handler interface directly, the
 * others by calling each type's own RegisterTypes.
 */
#include "liveops/features/RegisterFeatureTypes.h"

#include "core/types/TypeRegistry.h"
#include "liveops/features/DummyFeatureHandler.h"
#include "liveops/features/FeatureAvailabilityModel.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/features/FeatureManagerAnalytics.h"
#include "liveops/features/PersistedFeaturesMetaDataCache.h"

namespace fizzmere::liveops {

void RegisterFeatureTypes(TypeModule& module)
{
    module.AddInterface<IFeatureTypeHandler>("VelmoraModules.FeatureManager.IFeatureTypeHandler");
    FeatureData::RegisterTypes(module);
    FeatureMetaData::RegisterTypes(module);
    FeatureNotificationSettings::RegisterTypes(module);
    FeatureInstanceCustomData::RegisterTypes(module);
    ActivatedFeatureInstanceData::RegisterTypes(module);
    FeatureTypeData::RegisterTypes(module);
    FeatureManagerPersistableState::RegisterTypes(module);
    // This call also registers PersistedFeatureMetaData, the entry type inside the record, so that
    // type has no line of its own here. A new feature type has to be reached from this list in the
    // same way.
    PersistedFeaturesMetaData::RegisterTypes(module);
    DummyFeatureHandler::RegisterTypes(module);
    FeatureManagerAnalytics::RegisterTypes(module);
    FeatureAvailabilityModel::RegisterTypes(module);
}

} // namespace fizzmere::liveops
