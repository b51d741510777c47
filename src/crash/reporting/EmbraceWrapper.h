#pragma once

#include "core/object/Ref.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The device's crash reporter, as the game starts it and tells it about the session.

namespace fizzmere::crash::reporting {

enum class MessageType : std::int32_t
{
    Info = 0,
    Warning = 1,
    Error = 2,
};

/// What the boot hands the crash reporting: the game id, where attachments are posted, and the key of their
/// signature, which is never logged or sent.
struct EmbraceInitializationData
{
    std::string GameId;
    std::string CrashAttachmentUrl;
    std::string HmacSignatureSecret;
};

/// The crash reporter of the device, as the game uses it. Its session ends with the process.
class IEmbrace : public virtual Object
{
public:
    /// Replaces a property of the current session; the next session starts without it.
    virtual void SetSessionProperty(std::string key, std::string value) = 0;
    virtual void SetUserIdentifier(std::string userIdentifier) = 0;

    /// Whether the previous run of the app ended in a native crash.
    virtual bool DidCrashInLastSession() = 0;

    /// Ends the measurement of the app's start-up.
    virtual void SetBootCompleted() = 0;
    virtual void StartSdk() = 0;
    virtual void LogBreadcrumb(std::string message) = 0;

    /// Any thread. `Error` and `Warning` keep their severity; anything else is logged as info.
    virtual void LogMessage(std::string message, MessageType messageType,
                            std::optional<std::map<std::string, std::string>> payload) = 0;
    virtual void StartView(std::string viewName) = 0;
    virtual void EndView(std::string viewName) = 0;
};

/// Passes every call to the process's one crash reporter; it keeps nothing itself.
class EmbraceWrapper : public IEmbrace
{
public:
    void SetSessionProperty(std::string key, std::string value) override;
    void SetUserIdentifier(std::string userIdentifier) override;
    bool DidCrashInLastSession() override;
    void SetBootCompleted() override;
    void StartSdk() override;
    void LogBreadcrumb(std::string message) override;
    void LogMessage(std::string message, MessageType messageType,
                    std::optional<std::map<std::string, std::string>> payload) override;
    void StartView(std::string viewName) override;
    void EndView(std::string viewName) override;
};

} // namespace fizzmere::crash::reporting
