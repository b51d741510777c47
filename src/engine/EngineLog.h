#pragma once

#include "core/object/Event.h"

#include <exception>
#include <string>
#include <vector>

// The engine's own log, and the guard that keeps an error in game code from escaping the frame.

namespace fizzmere {

enum class EngineLogKind
{
    Info,
    Warning,
    Error,
    Exception,
};

struct EngineLogEntry
{
    EngineLogKind kind = EngineLogKind::Info;
    std::string message;

    /// Where an exception came from, and the exception itself.
    std::string origin;
    std::exception_ptr exception;
};

/// The engine's own log, printed to standard error. Main thread only.
class EngineLog
{
public:
    static void Info(std::string message);
    static void Warning(std::string message);
    static void Error(std::string message);

    static Event<const EngineLogEntry&>& Logged();

    /// Runs game code for the engine: an error that escapes it is logged as an exception and goes no further.
    template <class Action>
    static void Guard(Action&& action)
    {
        try
        {
            action();
        }
        catch (const std::exception& error)
        {
            ReportEscaped(error);
        }
    }

    /// The errors that have escaped since the last call. A headless run fails when there are any.
    static std::vector<std::string> TakeEscapedErrors();

private:
    static void ReportEscaped(const std::exception& error);
};

} // namespace fizzmere
