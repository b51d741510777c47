#pragma once

#include "core/OrderedMap.h"
#include "liveops/features/FeatureInstanceData.h"
#include "player_state/settings/SettingsPart.h"

namespace fizzmere::liveops {

class FeatureManager;
class IFeatureManagerAnalytics;
class IFeatureMergeUtil;

/// The feature manager's private part of the user-settings document, "fmps": the activated instances of every
/// feature type, the deactivated ids and the last server time.
class FeatureManagerPersistableState : public player_state::SettingsPart<FeatureManagerPersistableState>,
                                       public runtime::IJsonSerializationCallback
{
public:
    /// "df" keeps this many of the newest ids.
    static constexpr std::size_t MaxDeactivatedFeatures = 50;

    static void RegisterTypes(TypeModule& module);

    /// Set once when the module is built; the merge and the repair need them.
    static void SetUp(Ref<IFeatureMergeUtil> mergeUtil, Ref<IFeatureManagerAnalytics> analytics,
                      Weak<FeatureManager> featureManager);

    /// The deactivated ids of both copies, interleaved; the larger server time; and the type records, merged through
    /// their handlers where both copies have one.
    void MergeFromOther(const FeatureManagerPersistableState& newest,
                        const FeatureManagerPersistableState* last) override;

    /// Repairs `state` against the registered handlers: a type record of another class starts afresh, instances of
    /// another class go, and a single-instance type keeps one.
    static void CleanStateIfInvalid(FeatureManagerPersistableState& state);

    void PreSerialize() override;
    /// Repairs the part against the handlers registered by then: a restore, a reset or a switch of user may overwrite
    /// the live part with a copy that breaks their rules.
    void PostDeserialize() override;

    int serializedVersion = 1;
    /// By feature type, in the order the types were added.
    OrderedMap<std::string, Ref<FeatureTypeData>> featureTypeDatas;
    /// Trimmed to the newest MaxDeactivatedFeatures before every write.
    std::vector<std::string> deactivatedFeatures;
    std::vector<std::string> deactivatedFeaturesPermanent;
    /// The last server time received, Unix seconds, so that feature time works offline.
    int serverTimestamp = 0;
};

} // namespace fizzmere::liveops
