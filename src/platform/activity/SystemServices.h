#pragma once

#include "core/object/Event.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The phone's display, settings and memory, and the stand-in that answers for them here.

namespace fizzmere::platform {

struct DisplayMetrics
{
    int widthPixels = 0;
    int heightPixels = 0;
    float xDpi = 0;
    float yDpi = 0;
    int densityDpi = 0;
    float density = 0;
};

struct MemoryInfo
{
    std::int64_t availMem = 0;
    bool lowMemory = false;
    std::int64_t threshold = 0;
    std::int64_t totalMem = 0;
};

/// The phone's own display, settings and memory services.
class ISystemServices : public virtual Object
{
public:
    virtual DisplayMetrics GetDisplayMetrics() const = 0;

    /// In quarter turns.
    virtual int GetRotation() const = 0;
    virtual std::optional<int> FindSetting(const std::string& name) const = 0;
    virtual int GetApiLevel() const = 0;
    virtual MemoryInfo GetMemoryInfo() const = 0;
    virtual void OpenApplicationDetails(const std::string& packageName) = 0;
};

/// Answers from the device profile and the fields below, which a test may set.
class SystemServicesStandIn final : public ISystemServices
{
public:
    static SystemServicesStandIn& Instance();

    int rotation = 0;
    std::map<std::string, int> settings;
    float freeMemoryShare = 0.5f;

    /// A desktop has no such page, so this is all that happens.
    Event<const std::string&> ApplicationDetailsOpened;

    DisplayMetrics GetDisplayMetrics() const override;
    int GetRotation() const override { return rotation; }
    std::optional<int> FindSetting(const std::string& name) const override;
    int GetApiLevel() const override;
    MemoryInfo GetMemoryInfo() const override;
    void OpenApplicationDetails(const std::string& packageName) override;
};

/// This process's services, which are the stand-in.
ISystemServices& SystemServices();

} // namespace fizzmere::platform
