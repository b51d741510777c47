#pragma once

#include "liveops/features/IFeatureManager.h"

namespace fizzmere::liveops {

/// Decides when one single-instance feature starts from the backend's schedule, when the device may start one of its
/// own and when the running one ends, and does so through the feature manager.
class IFeatureActivation : public virtual Object
{
public:
    /// Raised with the manager's answer, which is none when it refused.
    Event<const IFeatureManager::ActivatedInstance&> FeatureActivated;
    /// Whoever ended it: the activation, or the manager by itself.
    Event<const IFeatureManager::ActivatedInstance&> FeatureDeactivated;

    /// The empty text without an active instance.
    virtual std::string FeatureID() = 0;
    virtual void ActivateFeature() = 0;
    virtual void ActivateLocalFeature() = 0;
    virtual void DeactivateFeature() = 0;
    virtual bool ShouldActivateFeature() = 0;
    virtual bool ShouldActivateLocalFeature(int unlockedLevelIndex) = 0;
    virtual bool ShouldDeactivateFeature() = 0;
    virtual bool HasActiveFeature() = 0;
    /// On the stabilized clock; -1 without an active instance.
    virtual int GetSecondsLeft() = 0;
    virtual bool FeatureEnabled() = 0;
};

/// The activation of one handler's feature, whose metadata class is T. Subclasses judge the metadata and set up each
/// new instance. The handler must not allow several instances: the manager's single-instance checks throw.
template <class T>
class FeatureActivationBase : public virtual IFeatureActivation
{
    static_assert(std::is_base_of_v<FeatureMetaData, T>);

public:
    std::string FeatureID() override
    {
        return HasActiveFeature() ? featureManager->GetActivatedFeature(featureHandler)->Id() : std::string();
    }

    /// Activates the first scheduled feature that is not deactivated; call it after ShouldActivateFeature.
    void ActivateFeature() override
    {
        const auto instance =
            featureManager->ActivateFeature(featureHandler, featureManager->GetFeature(featureHandler));
        SetupFeatureInstance(instance);
        FeatureActivated.Raise(instance);
    }

    void ActivateLocalFeature() override
    {
        const auto instance = featureManager->ActivateLocalFeature(featureHandler, LocalFeatureDuration());
        SetupFeatureInstance(instance);
        FeatureActivated.Raise(instance);
    }

    void DeactivateFeature() override { featureManager->DeactivateFeature(featureHandler); }

    /// False, too, for metadata that cannot be read as a T.
    bool ShouldActivateFeature() override
    {
        if (!FeatureEnabled() || !featureManager->CanActivateFeature(featureHandler))
            return false;
        const Ref<FeatureData> feature = featureManager->GetAvailableFeature(featureHandler);
        const Ref<T> metaData = feature ? featureManager->GetFeatureInstanceMetaData<T>(feature) : nullptr;
        return metaData && ShouldActivateFeatureInternal(*metaData);
    }

    bool ShouldActivateLocalFeature(int unlockedLevelIndex) override
    {
        return FeatureEnabled() && featureManager->CanActivateLocalFeature(featureHandler) && !HasActiveFeature() &&
               ShouldActivateLocalFeatureInternal(unlockedLevelIndex);
    }

    bool ShouldDeactivateFeature() override { return featureManager->ShouldDeactivateFeature(featureHandler); }
    bool HasActiveFeature() override { return featureManager->HasActiveFeature(featureHandler); }

    int GetSecondsLeft() override { return featureManager->GetStabilizedTimeLeftToFeatureDurationEnd(featureHandler); }

    /// The active instance's state if it is a U; else none.
    template <class U>
    Ref<U> GetFeatureInstanceData()
    {
        static_assert(std::is_base_of_v<FeatureInstanceCustomData, U>);
        if (!HasActiveFeature())
            return nullptr;
        return As<U>(featureManager->GetActivatedFeature(featureHandler)->GetCustomInstanceData());
    }

protected:
    FeatureActivationBase(Ref<IFeatureManager> featureManager, Ref<IFeatureTypeHandler> featureHandler)
        : featureManager(std::move(featureManager)), featureHandler(std::move(featureHandler))
    {
        this->featureManager->OnFeatureDeactivated.Subscribe(this, &FeatureActivationBase::OnFeatureDeactivated);
    }

    /// The length of an instance that the device starts, in seconds.
    virtual int LocalFeatureDuration() = 0;
    virtual bool ShouldActivateFeatureInternal(const T& metaData) = 0;
    virtual bool ShouldActivateLocalFeatureInternal(int unlockedLevelIndex) = 0;

    /// Receives the manager's answer, which is none when it refused.
    virtual void SetupFeatureInstance(const IFeatureManager::ActivatedInstance& instance) = 0;

    Ref<IFeatureManager> featureManager;
    Ref<IFeatureTypeHandler> featureHandler;

private:
    void OnFeatureDeactivated(const IFeatureManager::ActivatedInstance& instance)
    {
        const Ref<FeatureData> feature = instance ? instance->GetFeatureData() : nullptr;
        if (feature && feature->Type() == featureHandler->FeatureType())
            FeatureDeactivated.Raise(instance);
    }
};

} // namespace fizzmere::liveops
