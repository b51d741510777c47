#pragma once

#include "runtime/logging/Logger.h"

#include <concepts>
#include <string>
#include <string_view>

namespace fizzmere::runtime {

/// The name under which a module logs. Each module declares one in its own namespace:
/// `inline constexpr runtime::Category LogCategory{"Ads"};`. A plain text also serves. The name is not copied.
class Category
{
public:
    static constexpr std::string_view AppTracking = "AppTracking";
    static constexpr std::string_view ManagedAssetBundles = "ManagedAssetBundles";

    constexpr Category() = default;
    constexpr Category(const std::convertible_to<std::string_view> auto& name) : name(name) {}

    constexpr std::string_view CategoryName() const { return name; }
    bool operator==(const Category&) const = default;

private:
    std::string_view name;
};

/// A fixed text, or a callback that builds one and only runs if the message passes the filter.
template <class T>
concept LogMessage = std::convertible_to<const T&, std::string_view> || std::invocable<const T&>;

/// The entry point to the process's one logger:
///
///     Log::Info(LogCategory, "Started");
///     Log::Warning(LogCategory, [&] { return fmt::format("No level {}", index); });
class Log
{
public:
    static void Trace(Category category, const LogMessage auto& message, const Object* context = nullptr)
    {
        Write(Level::Trace, category, message, context);
    }
    static void Debug(Category category, const LogMessage auto& message, const Object* context = nullptr)
    {
        Write(Level::Debug, category, message, context);
    }
    static void Info(Category category, const LogMessage auto& message, const Object* context = nullptr)
    {
        Write(Level::Info, category, message, context);
    }
    static void Warning(Category category, const LogMessage auto& message, const Object* context = nullptr)
    {
        Write(Level::Warning, category, message, context);
    }
    static void Error(Category category, const LogMessage auto& message, const Object* context = nullptr)
    {
        Write(Level::Error, category, message, context);
    }
    static void Fatal(Category category, const LogMessage auto& message, const Object* context = nullptr)
    {
        Write(Level::Fatal, category, message, context);
    }

    static void Write(Level level, Category category, const LogMessage auto& message, const Object* context = nullptr)
    {
        if (!Shared().ShouldLog(level, category.CategoryName()))
            return;
        if constexpr (std::invocable<decltype(message)>)
            Shared().LogToTransports(level, category.CategoryName(), std::string(message()), context);
        else
            Shared().LogToTransports(level, category.CategoryName(), std::string(message), context);
    }

    /// For setting the level, the transports and the disabled categories.
    static Logger& Shared();
};

} // namespace fizzmere::runtime
