/*
 * Finds the command that a line of text calls for and runs it. RunLine drops everything from '#'
 * on, splits the rest into words and tries the commands table by table. The usage text serves both
 * as help and as the pattern to match, so rewording it changes which lines are accepted.
 */
#include "tools/drive/Command.h"

#include "core/Checked.h"
#include "core/Error.h"
#include "core/text/Text.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

namespace fizzmere::drive {

namespace {

std::vector<Command> AllCommands()
{
    std::vector<Command> all;
    for (const std::span<const Command> table :
         {EngineCommands(), GameCommands(), LevelCommands(), ScenarioCommands(), StoreCommands(), AdCommands(),
          FeatureCommands(), NotificationCommands(), CrashCommands(), LinkCommands(), SignInCommands(),
          TournamentCommands(), MapEventCommands(), LeaderboardCommands(), RaceCommands(), SupportCommands()})
        all.insert(all.end(), table.begin(), table.end());
    return all;
}

std::vector<std::string> WordsOf(std::string_view line)
{
    std::istringstream stream{std::string(line)};
    return {std::istream_iterator<std::string>(stream), {}};
}

/// A word with "|" in the usage is a choice of those words.
bool Fits(const Command& command, const std::vector<std::string>& words)
{
    const std::vector<std::string> usage = WordsOf(command.usage);
    for (std::size_t i = 0; i < usage.size(); ++i)
    {
        // A last word ending in "..." takes whatever is left, even nothing.
        if (i + 1 == usage.size() && usage[i].ends_with("..."))
            return true;
        // The first optional word that is missing ends the match, so optional words must come last
        // in a usage.
        if (i >= words.size())
            return usage[i].starts_with('[');
        const std::vector<std::string> choices = Split(usage[i], '|');
        if (choices.size() > 1 && std::ranges::find(choices, words[i]) == choices.end())
            return false;
        // A word starting in lower case must match exactly; one starting otherwise stands for a
        // value and accepts anything.
        if (choices.size() == 1 && std::islower(usage[i][0]) && usage[i] != words[i])
            return false;
    }
    return words.size() == usage.size();
}

} // namespace

const std::string& Arguments::Text(int index) const
{
    return At(words, index);
}

double Arguments::Number(int index) const
{
    const std::string& word = Text(index);
    double number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The negated comparison also rejects "nan", which from_chars reads without an error.
    if (error != std::errc() || end != word.data() + word.size() || !(std::abs(number) <= 1e9))
        throw Error(ErrorKind::Format, fmt::format("\"{}\" is no number", word));
    return number;
}

double Arguments::Number(int index, double fallback) const
{
    // The fallback covers only a missing word; a malformed one still throws.
    return index < std::ssize(words) ? Number(index) : fallback;
}

void RunLine(Driver& driver, std::string_view line)
{
    const std::vector<std::string> words = WordsOf(line.substr(0, line.find('#')));
    if (words.empty())
        return;
    // The first match wins, so the order of the tables decides when a line fits two usages.
    for (const Command& command : AllCommands())
        if (Fits(command, words))
            return command.run(driver, {{words.begin() + 1, words.end()}});
    throw Error(ErrorKind::Argument, "Unknown command; --help lists them");
}

std::string ListCommands()
{
    std::string text;
    for (const Command& command : AllCommands())
        text += fmt::format("  {}\n", command.usage);
    return text;
}

} // namespace fizzmere::drive
