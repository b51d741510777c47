#pragma once

#include "core/object/Ref.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The game's log: its levels, filters and the transports that write it.

namespace fizzmere::runtime {

/// Severity, in rising order. Nothing is logged at Off: as a threshold it lets nothing pass.
enum class Level
{
    Trace,
    Debug,
    Info,
    Warning,
    Error,
    Fatal,
    Off,
};

/// Receives every message that passed the filter, on the thread that logged it.
class ITransport : public virtual Object
{
public:
    virtual void Log(Level level, std::string_view category, const std::string& message, const Object* context) = 0;
};

/// Filters messages by level and category and hands them to its transports. With no transport nothing passes.
///
/// Any thread may log, but not while another changes the level, the transports or the categories.
class Logger
{
public:
    void SetLogLevel(Level level) { logLevel = level; }

    void AddTransport(Ref<ITransport> transport);

    void DisableCategory(std::string_view name);
    void SetDisabledCategories(const std::vector<std::string>& names);

    bool ShouldLog(Level level, std::string_view category) const;
    void LogToTransports(Level level, std::string_view category, const std::string& message,
                         const Object* context) const;

private:
    std::vector<Ref<ITransport>> transports;
    std::set<std::string, std::less<>> disabledCategories;
    Level logLevel = Level::Trace;
};

} // namespace fizzmere::runtime
