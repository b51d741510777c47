#include "liveops/features/DummyFeatureHandler.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::liveops {

DummyFeatureHandler::DummyFeatureHandler(Ref<IFeatureManager> featureManager) : featureManager(featureManager)
{
    featureManager->OnFeatureListUpdated.Subscribe(this, &DummyFeatureHandler::OnFeatureListUpdated);
}

DummyFeatureHandler::~DummyFeatureHandler()
{
    if (const Ref<IFeatureManager> manager = featureManager.Lock())
        manager->OnFeatureListUpdated.Unsubscribe(this, &DummyFeatureHandler::OnFeatureListUpdated);
}

void DummyFeatureHandler::RegisterTypes(TypeModule& module)
{
    module.Add<DummyFeatureHandler>("VelmoraModules.FeatureManager.DummyFeatureHandler")
        .Implements<IFeatureTypeHandler>();
}

void DummyFeatureHandler::FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance)
{
    featureManager.Lock()->DeactivateFeature(this, instance);
}

Ref<FeatureInstanceCustomData> DummyFeatureHandler::NewFeatureInstanceCustomData(const Ref<FeatureData>&)
{
    return New<FeatureInstanceCustomData>();
}

Ref<FeatureTypeCustomData> DummyFeatureHandler::NewFeatureTypeCustomData()
{
    return New<FeatureTypeCustomData>();
}

void DummyFeatureHandler::OnFeatureListUpdated()
{
    const Ref<IFeatureManager> manager = featureManager.Lock();
    if (!manager)
        return;
    for (const Ref<FeatureData>& feature : manager->GetAvailableFeatures(this))
        if (manager->CanActivateFeature(this, feature))
            manager->ActivateFeature(this, feature);
}

} // namespace fizzmere::liveops
