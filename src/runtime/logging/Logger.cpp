/*
 * Keeps the transports and the disabled categories, and splits logging into two steps: ShouldLog
 * decides, then LogToTransports delivers without filtering again.
 */
#include "runtime/logging/Logger.h"

namespace fizzmere::runtime {

void Logger::AddTransport(Ref<ITransport> transport)
{
    // A transport already in the list is not added again, so it does not write each message twice.
    if (std::ranges::find(transports, transport) == transports.end())
        transports.push_back(std::move(transport));
}

void Logger::DisableCategory(std::string_view name)
{
    disabledCategories.emplace(name);
}

void Logger::SetDisabledCategories(const std::vector<std::string>& names)
{
    // Replaces the whole set, including names that DisableCategory added before.
    disabledCategories = {names.begin(), names.end()};
}

bool Logger::ShouldLog(Level level, std::string_view category) const
{
    return !transports.empty() && level >= logLevel && !disabledCategories.contains(category);
}

void Logger::LogToTransports(Level level, std::string_view category, const std::string& message,
                             const Object* context) const
{
    // A copy, since a transport may remove itself.
    for (const Ref<ITransport>& transport : std::vector(transports))
        transport->Log(level, category, message, context);
}

} // namespace fizzmere::runtime
