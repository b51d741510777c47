#pragma once

#include <string>
#include <vector>

// Declaring the developer console's commands.

namespace fizzmere {
class Callable;
}

namespace fizzmere::foundation {
class AssembliesScanner;
}

namespace fizzmere::runtime {

enum class ConsoleCommandOptions
{
    None,
    CloseConsoleOnExecute,
};

/// Declares a described static method as a command of the developer console. A method may carry several:
///
///     type.Method("Give", &Give, ConsoleCommand{"GameEconomy", "Give", "Give inventory things"});
struct ConsoleCommand
{
    std::string commandContext;
    std::string commandName;
    std::string commandDescription;
    ConsoleCommandOptions options = ConsoleCommandOptions::None;

    /// Filled in by CollectConsoleCommands.
    const Callable* methodInfo = nullptr;
};

/// Names a static method of a BaseCommandHandler.
struct CommandHandler
{
    std::string name;
    std::string description;
};

/// The base of hand-written classes of commands.
class BaseCommandHandler
{
protected:
    /// Writes to the engine's own log.
    static void Log(std::string message);
};

/// The commands of the run-time modules, in the order of their description.
std::vector<ConsoleCommand> CollectConsoleCommands(const foundation::AssembliesScanner& scanner);

} // namespace fizzmere::runtime
