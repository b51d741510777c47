#pragma once

#include "core/json/JsonTree.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::cloud {
struct FeatureDTO;
}

namespace fizzmere::liveops {

/// One scheduled feature instance as the backend describes it. Shared by reference: an activation keeps the very
/// record of the available list, and later lists update it in place.
class FeatureData : public Object
{
public:
    FeatureData() = default;

    /// Every field but the name; the backend's "meta" becomes the metadata.
    static Ref<FeatureData> FromDTO(const cloud::FeatureDTO& dto);

    static void RegisterTypes(TypeModule& module);

    /// The empty text when the record has none.
    const std::string& Id() const;
    const std::string& Type() const;

    /// The end, or the largest 64-bit value when the record has none (an end below 1).
    std::int64_t CorrectedEndUnixTime() const { return endUnixTime >= 1 ? endUnixTime : INT64_MAX; }

    /// Handlers end an instance early by setting its end to 1.
    void SetEndUnixTime(int value) { endUnixTime = value; }

    std::optional<std::string> id;
    std::optional<std::string> type;
    std::int64_t startUnixTime = 0; // Unix seconds, UTC
    int maxDuration = 0;            // the longest an activated instance runs; below 1, no limit
    int minDuration = 0;            // activation closes this many seconds before the end; negative counts as 0

    /// The backend's feature-specific settings. They are kept in the metadata cache, never in the saved state.
    Ref<JsonMap> metaData = New<JsonMap>();
    int metaVersion = 0;

private:
    std::int64_t endUnixTime = 0;
};

/// The typed view of a record's metadata. Each feature derives its own, read through the JSON serializer.
class FeatureMetaData : public virtual Object
{
public:
    static void RegisterTypes(TypeModule& module);
};

/// A part of each feature's configuration; drives the expiry notifications.
struct FeatureNotificationSettings
{
    static void RegisterTypes(TypeModule& module);

    /// The times when notifications are enabled, else none.
    std::vector<int> GetNotificationTimes() const
    {
        return notificationsEnabled ? notificationTimes : std::vector<int>();
    }

    bool notificationsEnabled = false;
    /// Seconds before an instance's end at which the player is reminded.
    std::vector<int> notificationTimes;
};

/// An instance that the device starts itself, without a backend schedule.
struct LocalFeature
{
    static constexpr std::string_view Prefix = "local-";

    static LocalFeature CreateFromServerTime(int serverTime);
    static LocalFeature CreateFromFeatureInstanceIdentifier(std::string id);
    static bool IsLocalFeature(std::string_view id) { return id.starts_with(Prefix); }

    /// {"isLocal": true}
    static Ref<JsonMap> NewMetaData();

    std::string id;
    Ref<JsonMap> metaData;
};

enum class AvailabilityState
{
    Upcoming = 0,
    Available = 1,
    Unavailable = 2,
};

enum class ActivationState
{
    None = 0,
    Activated = 1,
    Deactivated = 2,
};

/// The result of one feature-list request; never stored.
struct SynchronizationData
{
    /// Every instance activated on this device when the request was made, of every handler.
    std::vector<std::string> reportedRunningFeatureInstances;
    std::vector<Ref<FeatureData>> cloudAvailableFeatures;
    std::vector<Ref<FeatureData>> cloudUnavailableFeatures;
    std::vector<Ref<FeatureData>> cloudUpcomingFeatures;
    std::vector<Ref<FeatureData>> cloudUnsupportedFeatures;
    /// None on success.
    std::optional<std::string> cloudError;
};

} // namespace fizzmere::liveops
