#pragma once

#include "core/object/Event.h"

#include <functional>
#include <string>

// Hears of the errors that nothing in the game caught, and hands them to the crash reporting.

namespace fizzmere {
struct EngineLogEntry;
}

namespace fizzmere::crash::reporting {

/// The engine's log types, as the observer tells them apart.
enum class EngineLogType
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

using ScriptExceptionHandler =
    std::function<void(const std::string& type, const std::string& message, const std::string& stackTrace)>;

/// Where the engine tells of errors that nothing caught.
///
/// The runtime's own unhandled-exception notice has no source in this program: a worker's error returns to the routine
/// that waits for it, and anything else that escapes ends in std::terminate, which the crash reporter records as a
/// native crash. So `UnhandledException` is raised only by whoever has such an error to report.
class IEngineExceptions : public virtual Object
{
public:
    /// The sender, and what was thrown.
    Event<const Object*, std::exception_ptr> UnhandledException;

    /// The text, the stack trace and the log type of each line of the engine's log.
    Event<const std::string&, const std::string&, EngineLogType> LogMessageReceived;
};

/// Passes each line of the engine's log on.
class EngineExceptions : public IEngineExceptions
{
public:
    EngineExceptions();

    static EngineLogType LogTypeOf(const EngineLogEntry& entry);
};

class IScriptExceptionObserver : public virtual Object
{
public:
    /// Starts with a handler that does nothing, so raising it never finds it empty.
    Event<const std::string&, const std::string&, const std::string&> ScriptException;
};

/// Turns the first fatal notice of a run into one ScriptException: an exception or a failed assertion in the engine's
/// log, or an unhandled exception. Later notices reach nobody.
class ScriptExceptionObserver : public IScriptExceptionObserver
{
public:
    explicit ScriptExceptionObserver(Ref<IEngineExceptions> engineExceptions);

    void SubscribeToUnhandledExceptions();
    void UnsubscribeFromUnhandledExceptions();

    void OnHandleLogCallback(const std::string& logString, const std::string& stackTrace, EngineLogType type);
    void OnUnhandledException(const Object* sender, std::exception_ptr args);
    void OnScriptException(const std::string& type, const std::string& message, const std::string& stackTrace);

private:
    Ref<IEngineExceptions> engineExceptions;
    EventToken unhandledToken = EventToken::None;
    EventToken logToken = EventToken::None;
};

} // namespace fizzmere::crash::reporting
