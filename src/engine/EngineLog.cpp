/*
 * Prints each entry to standard error and then raises it to the listeners of Logged(). An
 * exception caught by Guard arrives through ReportEscaped, which keeps its text for
 * TakeEscapedErrors and writes it as an entry too.
 */
#include "engine/EngineLog.h"

#include "core/Error.h"

#include <fmt/format.h>

namespace fizzmere {

namespace {

/// A hook that fails in every frame must not fill the memory.
constexpr std::size_t MaxKeptErrors = 32;

std::vector<std::string> escapedErrors;
bool announcing = false;

void Write(const EngineLogEntry& entry)
{
    // Indexed by the value of EngineLogKind, so the order must follow that enum.
    constexpr std::string_view prefixes[] = {"", "warning: ", "error: ", "unhandled "};
    const std::string line = fmt::format("{}{}{}{}\n", prefixes[static_cast<int>(entry.kind)], entry.message,
                                         entry.origin.empty() ? "" : "\n  at ", entry.origin);
    std::fputs(line.c_str(), stderr);

    // What a listener logs in turn is only printed.
    if (std::exchange(announcing, true))
        return;
    // An exception from a listener comes back through ReportEscaped into Write while the flag is
    // still set, so it is printed and not raised again.
    EngineLog::Guard([&] { EngineLog::Logged().Raise(entry); });
    announcing = false;
}

} // namespace

void EngineLog::Info(std::string message)
{
    Write({EngineLogKind::Info, std::move(message)});
}

void EngineLog::Warning(std::string message)
{
    Write({EngineLogKind::Warning, std::move(message)});
}

void EngineLog::Error(std::string message)
{
    Write({EngineLogKind::Error, std::move(message)});
}

Event<const EngineLogEntry&>& EngineLog::Logged()
{
    // Never deleted, so it stays valid while static objects are destroyed at exit.
    static auto& logged = *new Event<const EngineLogEntry&>();
    return logged;
}

std::vector<std::string> EngineLog::TakeEscapedErrors()
{
    return std::exchange(escapedErrors, {});
}

void EngineLog::ReportEscaped(const std::exception& error)
{
    // Past the limit an error is no longer kept, but is still written below.
    if (escapedErrors.size() < MaxKeptErrors)
        escapedErrors.push_back(ToText(error));

    const auto* own = dynamic_cast<const fizzmere::Error*>(&error);
    Write({EngineLogKind::Exception, fmt::format("{}: {}", own ? own->Name() : "Exception", error.what()),
           own ? own->Origin() : "", std::current_exception()});
}

} // namespace fizzmere
