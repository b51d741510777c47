/*
 * Turns configured features into dated instances. Add checks an entry and reduces it to a record,
 * an offset from the backend's start, a length and, for a repeating one, a period. Answer counts
 * instances from 0, builds those that matter at the given time and sorts them into four lists.
 * EndOf goes the other way, from an instance's id back to its number and end, so its arithmetic
 * must stay in step with Answer's.
 */
#include "tests/support/StandInSchedule.h"

#include "core/Error.h"
#include "core/text/Text.h"

#include <fmt/format.h>

namespace fizzmere {

namespace {

/// The schedule's own keys, which the game never sees as they are.
constexpr std::string_view timingKeys[] = {"startAt", "endAt", "every", "from", "lasting", "season"};

/// Nothing when the key is absent; an error when it holds something other than a whole number.
std::optional<std::int64_t> Seconds(const JsonMap& entry, std::string_view key, std::string_view source)
{
    const Any* value = entry.Find(key);
    if (!value)
        return std::nullopt;
    const std::optional<std::int64_t> seconds = AsJsonInteger(*value);
    // Comparing the converted integer with the original refuses a value that the conversion would
    // change.
    if (!seconds || !JsonEquals(*value, *seconds))
        throw Error(ErrorKind::Format, fmt::format("{}: \"{}\" is not a whole number of seconds", source, key));
    return seconds;
}

// A type that the client does not list is unsupported whatever its version. With 3 accepted,
// "metaVersion" 3 passes and 4 does not.
bool IsSupported(const JsonMap& record, const JsonMap& acceptedVersions)
{
    const Any* accepted = acceptedVersions.Find(record.GetString("type"));
    return accepted && AsJsonInteger(*accepted) && record.GetInt("metaVersion") <= *AsJsonInteger(*accepted);
}

} // namespace

void StandInSchedule::Add(const JsonMap& entry, std::string_view source)
{
    if (entry.GetString("id").empty() || entry.GetString("type").empty())
        throw Error(ErrorKind::Format, fmt::format("{}: a feature needs an \"id\" and a \"type\"", source));

    // The timing keys are removed from a deep copy, which leaves the caller's entry whole; the
    // checks below still read them from there. An entry is stored only after its checks, so an
    // error adds nothing.
    const Ref<JsonMap> record = AsJsonMap(DeepCopyJson(entry.ShallowCopy()));
    for (const std::string_view key : timingKeys)
        record->Remove(key);
    if (!record->GetMap("meta"))
        record->Set("meta", New<JsonMap>());

    const Any* season = entry.Find("season");
    if (season && !season->Is<bool>())
        throw Error(ErrorKind::Format, fmt::format("{}: \"season\" is true or false", source));
    if (season && season->Get<bool>() && entry.Contains("every"))
        throw Error(ErrorKind::Format,
                    fmt::format("{}: \"{}\" has both a season and \"every\"", source, entry.GetString("id")));
    // "season": true stands for a period of SeasonSeconds and still needs "lasting"; false acts as
    // if the key were absent.
    const std::optional<std::int64_t> every =
        season && season->Get<bool>() ? std::optional(SeasonSeconds) : Seconds(entry, "every", source);
    // "lasting" or "from" alone also leads here and fails for want of a period. "startAt" and
    // "endAt" are not read for a repeating entry.
    if (every || entry.Contains("lasting") || entry.Contains("from"))
    {
        const std::optional<std::int64_t> lasting = Seconds(entry, "lasting", source);
        if (!every || *every < 1 || !lasting || *lasting < 1)
            throw Error(ErrorKind::Format, fmt::format("{}: \"{}\" repeats only with \"every\" and \"lasting\" above 0",
                                                       source, entry.GetString("id")));
        entries.push_back({record, Seconds(entry, "from", source).value_or(0), lasting, every});
        return;
    }

    const std::int64_t startAt = Seconds(entry, "startAt", source).value_or(0);
    const std::optional<std::int64_t> endAt = Seconds(entry, "endAt", source);
    if (endAt && *endAt <= startAt)
        throw Error(ErrorKind::Format, fmt::format("{}: \"{}\" ends before it starts", source, entry.GetString("id")));
    // A one-off is kept as offset and length: "startAt" 100 and "endAt" 400 become 100 and 300. No
    // length means that it never ends.
    entries.push_back(
        {record, startAt, endAt ? std::optional<std::int64_t>(*endAt - startAt) : std::nullopt, std::nullopt});
}

Ref<JsonMap> StandInSchedule::Answer(const JsonMap& acceptedVersions, std::int64_t start, std::int64_t now) const
{
    const auto answer = JsonMap::Of({{"upcoming", New<JsonList>()},
                                     {"available", New<JsonList>()},
                                     {"unavailable", New<JsonList>()},
                                     {"unsupported", New<JsonList>()}});

    for (const Entry& entry : entries)
    {
        // Builds instance n on its own deep copy, so the stored record keeps its "{n}" pattern for
        // the next call.
        const auto instance = [&](std::int64_t n) {
            const std::int64_t startAt = start + entry.from + n * entry.every.value_or(0);
            const Ref<JsonMap> record = AsJsonMap(DeepCopyJson(entry.record));
            if (entry.every)
                record->Set("id", ReplaceAll(record->GetString("id"), "{n}", std::to_string(n)));
            record->Set("startAt", startAt);
            // 0 is the backend's "no end".
            record->Set("endAt", entry.lasting ? startAt + *entry.lasting : std::int64_t{0});
            return record;
        };
        const auto list = [&](const Ref<JsonMap>& record, std::string_view name) {
            answer->GetList(IsSupported(*record, acceptedVersions) ? name : "unsupported")->Add(record);
        };

        // The latest instance to have started, or -1 when none has.
        std::int64_t latest = -1;
        // The test is needed because integer division rounds towards zero: 50 seconds before the
        // first start, -50 / 100 would give 0 and not -1.
        if (now >= start + entry.from)
            latest = entry.every ? (now - start - entry.from) / *entry.every : 0;

        // Instances may overlap when one lasts longer than the gap between them: list the running ones in order.
        std::vector<Ref<JsonMap>> running;
        // Walks back from the latest instance and stops at the first that has ended; all last
        // equally long, so earlier ones have ended too. With start 1000, period 100, length 250
        // and now 1320, instances 3, 2 and 1 are running and 0 ended at 1250.
        for (std::int64_t n = latest; n >= 0; --n)
        {
            const Ref<JsonMap> record = instance(n);
            const std::int64_t endAt = record->Get("endAt").Get<std::int64_t>();
            if (endAt != 0 && endAt <= now)
                break;
            running.insert(running.begin(), record);
        }
        for (const Ref<JsonMap>& record : running)
        {
            const std::int64_t endAt = record->Get("endAt").Get<std::int64_t>();
            // An instance closes "minDuration" seconds before its end: ending at 1350 with 60, it
            // is unavailable from 1290.
            const bool isClosing = endAt != 0 && now >= endAt - std::max(record->GetInt("minDuration"), 0);
            list(record, isClosing ? "unavailable" : "available");
        }
        // A repeating entry always has a next instance. A one-off is upcoming only before its
        // start, and once ended it is in no list.
        if (entry.every || latest < 0)
            list(instance(latest + 1), "upcoming");
    }
    return answer;
}

std::optional<std::int64_t> StandInSchedule::EndOf(std::string_view id, std::int64_t start) const
{
    for (const Entry& entry : entries)
    {
        const std::string pattern = entry.record->GetString("id");
        std::int64_t n = 0;
        if (entry.every)
        {
            const std::size_t mark = pattern.find("{n}");
            if (mark == std::string::npos)
                continue;
            const std::string_view prefix = std::string_view(pattern).substr(0, mark);
            const std::string_view suffix = std::string_view(pattern).substr(mark + 3);
            // Requires at least one character between prefix and suffix, which also keeps the two
            // from overlapping in a short id.
            if (id.size() <= prefix.size() + suffix.size() || !id.starts_with(prefix) || !id.ends_with(suffix))
                continue;
            const std::string_view number = id.substr(prefix.size(), id.size() - prefix.size() - suffix.size());
            // At most 12 digits, so that stoll cannot overflow.
            if (!std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; }) || number.size() > 12)
                continue;
            n = std::stoll(std::string(number));
        }
        else if (pattern != id)
            continue;
        // The same 0 for "no end" as in Answer, distinct from the empty result for an unknown id.
        if (!entry.lasting)
            return 0;
        // With start 1000, period 100 and length 250, instance 3 ends at 1000 + 300 + 250 = 1550.
        // The number is not compared with any clock, so future instances have an end too.
        return start + entry.from + n * entry.every.value_or(0) + *entry.lasting;
    }
    return std::nullopt;
}

} // namespace fizzmere
