#pragma once

#include "runtime/logging/Log.h"

#include <string>

// The analytics client's log name, and the facts about the app and the device that its events carry.

namespace fizzmere::analytics {

inline constexpr runtime::Category LogCategory{"VelmoraAnalytics"};

/// The facts about the app and the device that every part of the client needs. They do not change during a run.
struct ApplicationData
{
    std::string appId;
    std::string packageName;
    std::string packageSignature;
    std::string versionName;
    int versionCode = 0;
    std::string platform;

    /// The device's id, never an account's.
    std::string userId;

    /// The absolute value of its hash, which picks the collector and the staging sample.
    std::int64_t userIdHashCode = 0;
};

} // namespace fizzmere::analytics
