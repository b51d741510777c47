#pragma once

#include "core/routine/Routine.h"
#include "liveops/features/FeatureInstanceData.h"
#include "liveops/surveys/SurveyAnalytics.h"
#include "liveops/surveys/SurveyRewardData.h"

#include <optional>
#include <utility>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::map {
class IMapPopupManager;
}

namespace fizzmere::liveops {
class IFeatureManager;
class IFeatureTypeHandler;
} // namespace fizzmere::liveops

namespace fizzmere::liveops::surveys {

class SurveyLocalizationData;

/// Runs the backend's surveys: owns their handlers, offers each activated survey on the map, from its intro to its
/// reward, and reports every page of answers.
class SurveyManager : public Object
{
public:
    /// What the surveys need of the game around them.
    class ISurveyProvider : public virtual Object
    {
    public:
        /// Shows the reward, if it has an item, and ends once its view has closed. The view grants the items.
        virtual Routine ShowRewards(std::optional<SurveyRewardData> reward) = 0;
    };

    /// Throws for a missing argument. Registers the survey popup with the map.
    SurveyManager(Ref<IFeatureManager> featureManager, Ref<map::IMapPopupManager> mapPopupManager,
                  Ref<ISurveyProvider> provider, Ref<analytics::IAnalytics> analytics);

    static void RegisterTypes(TypeModule& module);

    /// For the feature manager's registration, in their order.
    const std::vector<Ref<IFeatureTypeHandler>>& GetSurveyHandlers() const { return featureHandlers; }

    /// The first handler of the class T; throws "FeatureHandler not found!" without one.
    template <class T>
    Ref<T> GetHandler() const
    {
        for (const Ref<IFeatureTypeHandler>& handler : featureHandlers)
            if (const auto typed = As<T>(handler))
                return typed;
        ThrowHandlerNotFound();
    }

    /// The handler's first activated survey, in the feature manager's order; none without one.
    Ref<ActivatedFeatureInstanceData> GetSurveyToShow(const Ref<IFeatureTypeHandler>& handler) const;

    void SendIntroAnswer(std::string question, std::string answer);
    void SendPageAnswers(int page, std::vector<std::pair<std::string, std::string>> answers);

    /// For the survey being run; empty ids without one.
    SurveyResultData CreateSurveyResultData(int page) const;

    const Ref<ActivatedFeatureInstanceData>& CurrentSurvey() const { return currentSurveyData; }
    void SetCurrentSurvey(Ref<ActivatedFeatureInstanceData> survey) { currentSurveyData = std::move(survey); }

    const Ref<ISurveyProvider>& Provider() const { return provider; }
    const Ref<SurveyLocalizationData>& Localizations() const { return localizations; }

private:
    [[noreturn]] static void ThrowHandlerNotFound();
    void Report(SurveyResultData result);

    Ref<IFeatureManager> featureManager;
    std::vector<Ref<IFeatureTypeHandler>> featureHandlers;
    Ref<ISurveyProvider> provider;
    Ref<analytics::IAnalytics> analytics;
    Ref<SurveyLocalizationData> localizations;
    Ref<ActivatedFeatureInstanceData> currentSurveyData;
};

} // namespace fizzmere::liveops::surveys
