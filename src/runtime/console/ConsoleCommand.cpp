#include "runtime/console/ConsoleCommand.h"

#include "core/types/Member.h"
#include "engine/EngineLog.h"
#include "foundation/reflection/AssembliesScanner.h"

namespace fizzmere::runtime {

using namespace foundation;

void BaseCommandHandler::Log(std::string message)
{
    EngineLog::Info(std::move(message));
}

std::vector<ConsoleCommand> CollectConsoleCommands(const AssembliesScanner& scanner)
{
    const QueryObject query{.assemblyFilter = AssemblyFilter::Runtime,
                            .hasAttributes = {&TypeOf<ConsoleCommand>()},
                            .bindingFlags = BindingFlags::Static | BindingFlags::Public | BindingFlags::NonPublic};

    std::vector<ConsoleCommand> commands;
    for (const Callable* method : scanner.GetMethods(query))
    {
        for (const Attribute& attribute : method->OwnAttributes())
        {
            if (const auto* command = attribute.value.TryGet<ConsoleCommand>())
                commands.emplace_back(*command).methodInfo = method;
        }
    }
    return commands;
}

} // namespace fizzmere::runtime
