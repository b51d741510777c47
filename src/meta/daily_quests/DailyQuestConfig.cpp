/*
 * Binds the JSON keys of the daily quest configuration to the members of its two structs. The
 * quoted keys must match the data, while the C++ members can be renamed freely.
 */
#include "meta/daily_quests/DailyQuestConfig.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"

namespace fizzmere::meta {

void DailyQuestConfig::RegisterTypes(TypeModule& module)
{
    module.Add<DailyQuestInfo>("DailyQuestInfo")
        .Json("Title", &DailyQuestInfo::title)
        .Json("Reward", &DailyQuestInfo::reward)
        .Json("Rewards", &DailyQuestInfo::rewards);
    // The list under "DailyQuests" holds DailyQuestInfo elements, which are read through the keys
    // bound above.
    module.Add<DailyQuestConfig>("DailyQuestConfig")
        .Attributes(runtime::ConfigProviderAttribute{"DailyQuestConfig"})
        .Json("InUse", &DailyQuestConfig::inUse)
        .Json("LevelRequiredForDailyQuests", &DailyQuestConfig::levelRequiredForDailyQuests)
        .Json("DailyQuestSkipPrice", &DailyQuestConfig::dailyQuestSkipPrice)
        .Json("DailyQuests", &DailyQuestConfig::quests)
        .Json("DaysToEndNotification", &DailyQuestConfig::daysToEndNotification)
        .Json("HeadStartAmountInDays", &DailyQuestConfig::headStartAmountInDays);
}

} // namespace fizzmere::meta
