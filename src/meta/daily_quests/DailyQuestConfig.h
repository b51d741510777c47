#pragma once

namespace fizzmere::meta {

// TODO(daily-quests): add the rest of the section.
struct DailyQuestConfig
{
    /// A level number as the player sees it.
    int levelRequiredForDailyQuests = 0;
};

} // namespace fizzmere::meta
