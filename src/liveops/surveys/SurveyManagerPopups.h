#pragma once

#include "liveops/features/FeatureInstanceData.h"
#include "map/popups/MapPopupManager.h"

namespace fizzmere::liveops {
class IFeatureManager;
}

namespace fizzmere::liveops::surveys {

class SurveyLocalizationData;
class SurveyManager;
class SurveyNormalFeatureTypeHandler;

/// Offers the first activated survey on the map and runs it from its intro to its reward. However the player leaves
/// it, the survey ends and is never offered again; only a survey whose first group has no question stays, unshown.
class SurveyNormalPopup : public map::IMapPopup
{
public:
    SurveyNormalPopup(Weak<SurveyManager> manager, Ref<IFeatureManager> featureManager,
                      Ref<SurveyNormalFeatureTypeHandler> handler, Ref<SurveyLocalizationData> localizations);

    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

    /// One survey: intro, questionnaire, reward, in turn while the player goes on.
    Routine RunSurvey(Ref<ActivatedFeatureInstanceData> survey);

private:
    void EndSurvey(const Ref<ActivatedFeatureInstanceData>& survey);

    Weak<SurveyManager> manager;
    Ref<IFeatureManager> featureManager;
    Ref<SurveyNormalFeatureTypeHandler> handler;
    Ref<SurveyLocalizationData> localizations;
};

} // namespace fizzmere::liveops::surveys
