/*
 * Turns engine log entries and stray exceptions into one ScriptException notice for the crash
 * handling. EngineExceptions republishes each log entry with a translated type, and the observer
 * listens to that stream and to UnhandledException. Both paths meet in OnScriptException, which
 * drops the two subscriptions before it raises the notice. Subscribing again takes another call to
 * SubscribeToUnhandledExceptions.
 */
#include "crash/reporting/ScriptExceptionObserver.h"

#include "core/Error.h"
#include "crash/reporting/LogCategory.h"
#include "engine/EngineLog.h"

namespace fizzmere::crash::reporting {

using runtime::Log;

EngineExceptions::EngineExceptions()
{
    EngineLog::Logged().Subscribe(this, [this](const EngineLogEntry& entry) {
        LogMessageReceived.Raise(entry.message, entry.origin, LogTypeOf(entry));
    });
}

EngineLogType EngineExceptions::LogTypeOf(const EngineLogEntry& entry)
{
    switch (entry.kind)
    {
    case EngineLogKind::Info: return EngineLogType::Log;
    case EngineLogKind::Warning: return EngineLogType::Warning;
    case EngineLogKind::Error: return EngineLogType::Error;
    case EngineLogKind::Exception: return EngineLogType::Exception;
    }
    // Reached only by a kind outside the four above, which then counts as plain log text and is
    // never fatal.
    return EngineLogType::Log;
}

ScriptExceptionObserver::ScriptExceptionObserver(Ref<IEngineExceptions> engineExceptions)
    : engineExceptions(std::move(engineExceptions))
{
    ScriptException.Subscribe([](const std::string&, const std::string&, const std::string&) {});
    SubscribeToUnhandledExceptions();
}

void ScriptExceptionObserver::SubscribeToUnhandledExceptions()
{
    unhandledToken = engineExceptions->UnhandledException.Subscribe(
        this, [this](const Object* sender, std::exception_ptr args) { OnUnhandledException(sender, args); });
    logToken = engineExceptions->LogMessageReceived.Subscribe(
        this, [this](const std::string& logString, const std::string& stackTrace, EngineLogType type) {
            OnHandleLogCallback(logString, stackTrace, type);
        });
}

void ScriptExceptionObserver::UnsubscribeFromUnhandledExceptions()
{
    // The exchange leaves None in each field, so the same token is not handed back twice.
    engineExceptions->UnhandledException.Unsubscribe(std::exchange(unhandledToken, EventToken::None));
    engineExceptions->LogMessageReceived.Unsubscribe(std::exchange(logToken, EventToken::None));
}

void ScriptExceptionObserver::OnHandleLogCallback(const std::string& logString, const std::string& stackTrace,
                                                  EngineLogType type)
{
    // A log line has no separate exception name, so its text serves as both type and message.
    // LogTypeOf never yields Assert; that type can only come from another source of the event.
    if (type == EngineLogType::Exception || type == EngineLogType::Assert)
        OnScriptException(logString, logString, stackTrace);
}

void ScriptExceptionObserver::OnUnhandledException(const Object*, std::exception_ptr args)
{
    // A null exception_ptr must be turned away first, because rethrowing one is undefined
    // behaviour.
    if (!args)
        return;
    try
    {
        std::rethrow_exception(args);
    }
    catch (const Error& error)
    {
        // An Error keeps its own name and origin, while other standard exceptions get the fixed
        // type "Exception" and an empty stack trace.
        OnScriptException(std::string(error.Name()), error.what(), error.Origin());
    }
    catch (const std::exception& error)
    {
        OnScriptException("Exception", error.what(), "");
    }
    catch (...)
    {}
}

void ScriptExceptionObserver::OnScriptException(const std::string& type, const std::string& message,
                                                const std::string& stackTrace)
{
    Log::Info(CrashReportingLogCategory, "ScriptExceptionObserver/OnScriptException");
    // Must come before the raise: a handler that itself logs an exception would otherwise lead
    // back into this method.
    UnsubscribeFromUnhandledExceptions();
    ScriptException.Raise(type, message, stackTrace);
}

} // namespace fizzmere::crash::reporting
