#include "platform/crash_plugin/CrashReportingPlugin.h"

#include "core/Error.h"
#include "core/json/JsonTree.h"
#include "engine/EngineLog.h"
#include "engine/storage/KeyValueStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <exception>

namespace fizzmere::platform {

namespace {

/// Words that name a credential in a record's text; an encrypted one begins with the last.
constexpr std::array secretWords = {"token", "secret", "password", "credential", "sealed:"};

/// The preferences leave the device with a crash: a record that holds a credential goes out as its length alone.
bool HoldsASecret(std::string_view value)
{
    std::string lower(value);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::ranges::any_of(secretWords,
                               [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

Any StoredValue(const std::string& key)
{
    constexpr std::string_view absent = "\x01";
    if (std::string text = KeyValueStore::GetString(key, absent); text != absent)
    {
        if (HoldsASecret(text))
            return fmt::format("withheld ({} characters)", text.size());
        return text;
    }
    const std::int32_t whole = KeyValueStore::GetInt(key, 1);
    if (whole != 1 || KeyValueStore::GetInt(key, 2) != 2)
        return whole;
    return KeyValueStore::GetFloat(key);
}

std::string PreferencesAsJson()
{
    auto preferences = New<JsonMap>();
    auto keys = KeyValueStore::Keys();
    std::ranges::sort(keys);
    for (const auto& key : keys)
        preferences->Set(key, StoredValue(key));
    return preferences->ToString();
}

class CrashReportingPluginStandIn final : public ICrashReportingPlugin
{
public:
    std::string CallString(std::string_view method) override
    {
        if (method == "getPreferencesAsJson")
            return PreferencesAsJson();
        throw Error(fmt::format("The crash-reporting plugin has no method {} that answers with a text", method));
    }

    void Call(std::string_view method) override
    {
        // Each ends the process by a signal raised on purpose, so that the crash reporter sees a native crash.
        if (method == "forceCrashNullPointer")
            std::raise(SIGSEGV);
        else if (method == "forceCrashThrowException")
            std::terminate();
        else if (method == "forceCrashRaiseException")
            std::raise(SIGABRT);
        else if (method == "forceCrashNative")
            std::raise(SIGILL);
        else
            throw Error(fmt::format("The crash-reporting plugin has no method {}", method));
    }
};

} // namespace

Ref<ICrashReportingPlugin> CrashPlugins::GetPlugin(std::string_view className)
{
    if (className == CrashReportingClass)
        return New<CrashReportingPluginStandIn>();
    EngineLog::Error(fmt::format("Failed to get plugin named {}", className));
    return nullptr;
}

} // namespace fizzmere::platform
