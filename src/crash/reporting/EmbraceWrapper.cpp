/*
 * Forwards each call to the crash SDK's single instance, looked up anew every time. Since the
 * wrapper has no state, separate wrappers would act on the same session. The two methods that do
 * more than forward are SetSessionProperty, which removes an old value first, and LogMessage,
 * which translates the severity and fills in a missing payload.
 */
#include "crash/reporting/EmbraceWrapper.h"

#include "platform/crash_sdk/CrashSdk.h"

namespace fizzmere::crash::reporting {

using platform::CrashSdk;
using platform::CrashSeverity;

void EmbraceWrapper::SetSessionProperty(std::string key, std::string value)
{
    auto& sdk = CrashSdk::Instance();
    // An existing key is removed before the add, so the new value takes its place. The key is
    // moved only in the last call, after both earlier uses.
    if (sdk.SessionProperties().contains(key))
        sdk.RemoveSessionProperty(key);
    sdk.AddSessionProperty(std::move(key), std::move(value), false);
}

void EmbraceWrapper::SetUserIdentifier(std::string userIdentifier)
{
    CrashSdk::Instance().SetUserIdentifier(std::move(userIdentifier));
}

bool EmbraceWrapper::DidCrashInLastSession()
{
    return CrashSdk::Instance().LastRunEndedInACrash();
}

void EmbraceWrapper::SetBootCompleted()
{
    CrashSdk::Instance().EndAppStartup(std::nullopt);
}

void EmbraceWrapper::StartSdk()
{
    CrashSdk::Instance().Start(false);
}

void EmbraceWrapper::LogBreadcrumb(std::string message)
{
    CrashSdk::Instance().AddBreadcrumb(std::move(message));
}

void EmbraceWrapper::LogMessage(std::string message, MessageType messageType,
                                std::optional<std::map<std::string, std::string>> payload)
{
    // A value outside the enum falls through to Info: 2 gives Error, 1 gives Warning, and 0 or 7
    // gives Info.
    const CrashSeverity severity = messageType == MessageType::Error     ? CrashSeverity::Error
                                   : messageType == MessageType::Warning ? CrashSeverity::Warning
                                                                         : CrashSeverity::Info;
    // An absent payload is sent as an empty map.
    CrashSdk::Instance().LogMessage(std::move(message), severity,
                                    payload.value_or(std::map<std::string, std::string>{}));
}

void EmbraceWrapper::StartView(std::string viewName)
{
    CrashSdk::Instance().StartView(std::move(viewName));
}

void EmbraceWrapper::EndView(std::string viewName)
{
    CrashSdk::Instance().EndView(std::move(viewName));
}

} // namespace fizzmere::crash::reporting
