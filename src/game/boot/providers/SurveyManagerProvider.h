#pragma once

#include "liveops/surveys/SurveyManager.h"

namespace fizzmere::game {

/// Shows the reward of a finished survey.
class SurveyManagerProvider : public liveops::surveys::SurveyManager::ISurveyProvider
{
public:
    /// Nothing for a reward without items; else the survey reward view, whose claim grants them, until it closes.
    Routine ShowRewards(std::optional<liveops::surveys::SurveyRewardData> reward) override;
};

} // namespace fizzmere::game
