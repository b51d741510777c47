/*
 * Lets the developer console change or print the daily quest state. The commands that complete or
 * miss quests edit the persisted state directly and then save through the manager, so they pass by
 * the reward and cooldown steps of normal play.
 */
#include "meta/daily_quests/DailyQuestConsoleCommands.h"

#include "engine/time/Clock.h"
#include "meta/daily_quests/DailyQuestManager.h"

namespace fizzmere::meta {

void DailyQuestConsoleCommands::CompleteQuests(int count)
{
    const Ref<DailyQuestManager> manager = DailyQuestManager::Instance();
    if (!manager)
        return;
    const auto state = manager->State();
    // Adds bare completions dated now and not skipped, with no pending reward and no grant. The
    // count is not held to the length of the challenge; zero or less adds nothing but still saves.
    for (int i = 0; i < count; ++i)
        state->completedQuests.emplace_back(DailyQuestDates::Format(Clock::Now()), false, true);
    manager->SaveState();
}

void DailyQuestConsoleCommands::MissQuests(int amount)
{
    if (const Ref<DailyQuestManager> manager = DailyQuestManager::Instance())
    {
        // Raises the counter alone, without adding entries to the missedQuests list, so the two
        // can differ in the printed state.
        manager->State()->missedQuestCount += amount;
        manager->SaveState();
    }
}

void DailyQuestConsoleCommands::ResetChallenge()
{
    if (const Ref<DailyQuestManager> manager = DailyQuestManager::Instance())
    {
        manager->State()->ResetDailyQuestCooldowns();
        // The manager's reset also saves and raises OnChallengeReset.
        manager->ResetChallenge();
    }
}

void DailyQuestConsoleCommands::PrintCurrentState()
{
    if (const Ref<DailyQuestManager> manager = DailyQuestManager::Instance())
        Log(manager->GetCurrentStateString());
}

void DailyQuestConsoleCommands::Describe(TypeBuilder<DailyQuestConsoleCommands>& type)
{
    using runtime::ConsoleCommand;
    type.Name("DailyQuestManager.ConsoleCommands")
        .StaticHolder()
        .Method("CompleteQuests", &CompleteQuests,
                ConsoleCommand{"DailyQuest", "CompleteQuests", "Complete the given number of daily quests"})
        .Method("MissQuests", &MissQuests,
                ConsoleCommand{"DailyQuest", "MissQuests", "Miss a certain number of quests"})
        .Method("ResetChallenge", &ResetChallenge,
                ConsoleCommand{"DailyQuest", "ResetChallenge", "Resets the current challenge"})
        .Method(
            "PrintCurrentState", &PrintCurrentState,
            ConsoleCommand{"DailyQuest", "PrintCurrentState", "Print the current state of the daily quest challenge"});
}

} // namespace fizzmere::meta
