#pragma once

#include "core/json/JsonTree.h"

#include <string_view>
#include <vector>

namespace fizzmere {

/// The live features that the stand-in backend serves, timed in seconds from the backend's start.
///
/// An entry is a feature record ("id", "type", "maxDuration", "minDuration", "meta", "metaVersion") with either
/// "startAt" and "endAt" (without "endAt" it never ends), or "every", "from" and "lasting": an instance every `every`
/// seconds from `from` on, each `lasting` seconds long, the n-th (from 0) with "{n}" in its "id" replaced by n.
/// "season": true stands for "every" a season, so that the map events come back with a new id each season.
class StandInSchedule
{
public:
    /// The length of a season of the map events.
    static constexpr std::int64_t SeasonSeconds = 4 * 86400;

    /// Throws an error that names `source` for an entry that cannot be served.
    void Add(const JsonMap& entry, std::string_view source);

    /// The four lists of a features answer at Unix time `now`, for a backend that started at `start`. A running
    /// instance is "available" until its last "minDuration" seconds, then "unavailable"; only the next one of each
    /// entry is "upcoming"; an ended one is in no list. An instance of a type that `acceptedVersions` lacks, or of a
    /// "metaVersion" above the accepted one, is "unsupported" instead.
    Ref<JsonMap> Answer(const JsonMap& acceptedVersions, std::int64_t start, std::int64_t now) const;

    /// The Unix time at which the instance of that id ends, for a backend that started at `start`; none for an id that
    /// no entry gives, and 0 for one without an end.
    std::optional<std::int64_t> EndOf(std::string_view id, std::int64_t start) const;

private:
    struct Entry
    {
        Ref<JsonMap> record;
        std::int64_t from = 0;
        std::optional<std::int64_t> lasting; // none: endless
        std::optional<std::int64_t> every;   // none: one instance
    };

    std::vector<Entry> entries;
};

} // namespace fizzmere
