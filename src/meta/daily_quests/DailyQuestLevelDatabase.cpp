/*
 * Supplies level proxies for the daily map; GetLevel wraps the index without a range check, so
 * callers validate it first.
 */
#include "meta/daily_quests/DailyQuestLevelDatabase.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::meta {

void DailyQuestLevelDatabase::Describe(TypeBuilder<DailyQuestLevelDatabase>& type)
{
    type.Name("Fizzmere.DailyQuestLevelDatabase").Base<level::LevelDatabase>();
}

level::LevelProxy DailyQuestLevelDatabase::GetLevel(int levelIndex) const
{
    return level::LevelProxy(*this, {levelIndex});
}

} // namespace fizzmere::meta
