#pragma once

#include "player_state/inventory/ItemAmount.h"

#include <string>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::liveops::surveys {

/// What a finished survey gives: the reward view's title and its items. Read from the survey's metadata; an absent
/// "Items" reads as empty, which gives nothing.
struct SurveyRewardData
{
    std::string text;
    std::vector<player_state::ItemAmount> items;
};

/// JSON names "Text" and "Items".
void RegisterSurveyRewardDataTypes(TypeModule& module);

} // namespace fizzmere::liveops::surveys
