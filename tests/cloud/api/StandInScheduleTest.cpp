/*
 * Turns schedule entries into the lists of events that are available, unavailable, upcoming or
 * unsupported at a given time. An entry is added once, and Answer then works out its instances
 * from the start time, the current time and the types the caller accepts. Describe() flattens an
 * answer into one string, so that a test compares lists, order and times together. Most tests use
 * a schedule of their own; one also loads the sample file through the backend.
 */
#include "tests/support/StandInSchedule.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/text/Text.h"
#include "engine/storage/Files.h"
#include "tests/support/StandInBackend.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fizzmere {

namespace {

// The times in entries are offsets from this moment, while the records in an answer hold absolute
// times.
constexpr std::int64_t start = 1'000'000;

Ref<JsonMap> Entry(std::string_view json)
{
    return ParseJsonMap(json);
}

/// "list:id@startAt-endAt" for each record, in list order.
std::string Describe(const JsonMap& answer)
{
    std::vector<std::string> described;
    for (const char* name : {"available", "unavailable", "upcoming", "unsupported"})
        for (const Any& item : *answer.GetList(name))
        {
            const Ref<JsonMap> record = AsJsonMap(item);
            // The start is shown relative to "start", the end as it is, because an endAt of 0
            // means that there is no end and must stay recognizable. An instance from 999990 to
            // 1000040 reads "@-10-1000040".
            described.push_back(fmt::format("{}:{}@{}-{}", name, record->GetString("id"),
                                            *AsJsonInteger(record->Get("startAt")) - start,
                                            *AsJsonInteger(record->Get("endAt"))));
        }
    return Join(described, " ");
}

// Maps each accepted type to the highest metaVersion that is understood: "level-release" with
// version 3 is served, with version 4 it is unsupported. The tests share this map, so none may
// change it.
const auto accepted = JsonMap::Of({{"dummy", 0}, {"level-release", 3}});

TEST(StandInSchedule, ListsEachInstanceByItsTimeAtTheBackendsClock)
{
    StandInSchedule schedule;
    // Instance n starts at from + n * every and runs for "lasting" seconds: d-1 starts at -10 +
    // 100 = 90 and ends at 140. The number replaces {n} in the id.
    schedule.Add(*Entry(R"({"id": "d-{n}", "type": "dummy", "every": 100, "from": -10, "lasting": 50})"), "test");
    schedule.Add(*Entry(R"({"id": "r", "type": "level-release", "startAt": 20, "metaVersion": 3})"), "test");
    // Runs from 0 to 30, but closes once fewer than 10 seconds are left, so at 25 it is
    // unavailable.
    schedule.Add(*Entry(R"({"id": "o", "type": "dummy", "startAt": 0, "endAt": 30, "minDuration": 10})"), "test");

    // The cases sit on the edges: at 40 d-0 has just ended, and at 90 d-1 has just started. A
    // start belongs to the instance, an end does not.
    const struct
    {
        std::int64_t now;
        std::string expected;
    } cases[] = {
        {0, "available:d-0@-10-1000040 available:o@0-1000030 upcoming:d-1@90-1000140 upcoming:r@20-0"},
        // The last "minDuration" seconds of "o" close it; "r" never ends.
        {25, "available:d-0@-10-1000040 available:r@20-0 unavailable:o@0-1000030 upcoming:d-1@90-1000140"},
        // Between two instances of "d" only the next is listed, and an ended one is in no list.
        {40, "available:r@20-0 upcoming:d-1@90-1000140"},
        {90, "available:d-1@90-1000140 available:r@20-0 upcoming:d-2@190-1000240"},
    };
    for (const auto& [now, expected] : cases)
        EXPECT_EQ(Describe(*schedule.Answer(*accepted, start, start + now)), expected) << now;
}

TEST(StandInSchedule, AnUnacceptedTypeOrANewerVersionIsUnsupported)
{
    StandInSchedule schedule;
    schedule.Add(*Entry(R"({"id": "r", "type": "level-release", "metaVersion": 4, "startAt": -5})"), "test");
    schedule.Add(*Entry(R"({"id": "h", "type": "hard-levels", "startAt": 5})"), "test");
    schedule.Add(*Entry(R"({"id": "d", "type": "dummy", "startAt": -5, "meta": {"colour": "red"}})"), "test");

    const Ref<JsonMap> answer = schedule.Answer(*accepted, start, start);
    // Being unsupported outweighs the time: "r" has started and "h" has not, yet both are in the
    // same list.
    EXPECT_EQ(Describe(*answer), "available:d@-5-0 unsupported:r@-5-0 unsupported:h@5-0");
    // The game reads the record as it is; the schedule's own keys stay behind.
    const Ref<JsonMap> dummy = answer->GetList("available")->GetMap(0);
    EXPECT_EQ(dummy->GetMap("meta")->GetString("colour"), "red");
    EXPECT_FALSE(dummy->Contains("every") || answer->GetList("unsupported")->GetMap(0)->Contains("from"));
}

TEST(StandInSchedule, RefusesEntriesThatCannotBeServedAndNamesTheirSource)
{
    // These entries lack an id, have a period, time or flag that cannot be used, or combine keys
    // that do not fit. An endAt equal to startAt, for example, would leave no time to run, and a
    // season brings its own period, so it excludes "every".
    for (const char* json : {
             R"({"type": "dummy"})",
             R"({"id": "d", "type": "dummy", "every": 0, "lasting": 10})",
             R"({"id": "d", "type": "dummy", "from": 10})",
             R"({"id": "d", "type": "dummy", "startAt": 10, "endAt": 10})",
             R"({"id": "d", "type": "dummy", "startAt": "soon"})",
             R"({"id": "d", "type": "dummy", "startAt": 1.5})",
             R"({"id": "d-{n}", "type": "dummy", "season": "yes", "lasting": 10})",
             R"({"id": "d-{n}", "type": "dummy", "season": true, "every": 100, "lasting": 10})",
             R"({"id": "d-{n}", "type": "dummy", "season": true})",
         })
    {
        // A new schedule for each entry, so that the empty answer below proves that this refused
        // entry left nothing behind.
        StandInSchedule schedule;
        try
        {
            schedule.Add(*Entry(json), "schedule.json, feature 0");
            ADD_FAILURE() << json;
        }
        catch (const Error& error)
        {
            // The second argument of Add is put in front of the message, which tells whoever edits
            // the file which entry to look at.
            EXPECT_TRUE(error.Message().starts_with("schedule.json, feature 0: ")) << error.Message();
        }
        EXPECT_EQ(Describe(*schedule.Answer(*accepted, start, start)), "") << json;
    }
}

TEST(StandInSchedule, ASeasonalEntryComesBackWithANewIdEachSeason)
{
    StandInSchedule schedule;
    schedule.Add(*Entry(R"({"id": "m-{n}", "type": "dummy", "season": true, "lasting": 259200})"), "test");
    // The season's length is the period here, so instance 1 starts one season after instance 0.
    // The 259200 seconds of "lasting" are three days.
    constexpr std::int64_t season = StandInSchedule::SeasonSeconds;
    EXPECT_EQ(Describe(*schedule.Answer(*accepted, start, start + 10)),
              fmt::format("available:m-0@0-{} upcoming:m-1@{}-{}", start + 259200, season, start + season + 259200));
    // Between the end of one and the start of the next only the next is listed.
    EXPECT_EQ(Describe(*schedule.Answer(*accepted, start, start + 259200)),
              fmt::format("upcoming:m-1@{}-{}", season, start + season + 259200));
}

TEST(StandInSchedule, TheSampleScheduleServesADailyDummyAndAnEndlessRelease)
{
    StandInBackend backend;
    backend.LoadSchedule(FIZZMERE_SOURCE_DIR "/tools/backend/schedule.json");
    // A C++ source is not a JSON schedule, so loading it must throw.
    EXPECT_THROW(backend.LoadSchedule(FIZZMERE_SOURCE_DIR "/tools/backend/Main.cpp"), Error);

    // Filled from the same file, but asked directly, so the test chooses the clock and the
    // accepted types.
    StandInSchedule schedule;
    const Ref<JsonMap> sample = ParseJsonMap(Files::ReadText(FIZZMERE_SOURCE_DIR "/tools/backend/schedule.json"));
    for (const Any& entry : *sample->GetList("features"))
        schedule.Add(*AsJsonMap(entry), "sample");
    // An hour in, dummy-0 is still running: it began at -60 and lasts a day, 999940 + 86400 =
    // 1086340. The next one begins at that very second.
    const Ref<JsonMap> answer = schedule.Answer(*accepted, start, start + 3600);
    // The map events, which this check does not accept, come each season.
    EXPECT_TRUE(Describe(*answer).starts_with("available:dummy-0@-60-1086340 available:level-release-1@-60-0 "
                                              "upcoming:dummy-1@86340-1172740"))
        << Describe(*answer);
    EXPECT_EQ(answer->GetList("available")->GetMap(1)->GetMap("meta")->GetInt("maxAvailableHumanNumber"), 24);

    // Acceptance goes by type and not by id, so this one more type also brings in
    // "smartoffer_lives-0".
    const auto offersToo = JsonMap::Of({{"dummy", 0}, {"level-release", 3}, {"special-offer", 10}});
    const Ref<JsonMap> withOffers = schedule.Answer(*offersToo, start, start + 3600);
    const std::string described = Describe(*withOffers);
    // Ending the prefix in "upcoming:" also pins the number of available records to five. The loop
    // below relies on this when it takes 2 to 4 as the offers.
    EXPECT_TRUE(described.starts_with("available:dummy-0@-60-1086340 available:level-release-1@-60-0 "
                                      "available:special-offer-bombs-0@-60-1259140 "
                                      "available:special-offer-magic-0@-60-1259140 "
                                      "available:smartoffer_lives-0@-60-1259140 upcoming:"))
        << described;
    for (std::size_t i = 2; i < 5; ++i)
    {
        const Ref<JsonMap> offer = withOffers->GetList("available")->GetMap(i);
        EXPECT_EQ(offer->GetInt("metaVersion"), 10);
        for (const char* record :
             {"Overview", "NewPrice", "OldPrice", "Discount", "Timer", "BuyNow", "PurchaseCount", "Rewards"})
            EXPECT_TRUE(offer->GetMap("meta")->GetMap(record)) << offer->GetString("id") << " has no " << record;
    }
}

// An end is computed from the id alone: dash-3-x gives 10 + 3 * 100 + 50 = 360 seconds after the
// start. An entry without an end gives 0, an unknown id nullopt, so callers must tell the two
// apart.
TEST(StandInSchedule, TellsWhenAnInstanceEnds)
{
    StandInSchedule schedule;
    schedule.Add(*Entry(R"({"id": "dash-{n}-x", "type": "d", "every": 100, "from": 10, "lasting": 50})"), "test");
    schedule.Add(*Entry(R"({"id": "once", "type": "o", "startAt": 5, "endAt": 25})"), "test");
    schedule.Add(*Entry(R"({"id": "always", "type": "a", "startAt": 5})"), "test");
    EXPECT_EQ(schedule.EndOf("dash-0-x", start), start + 60);
    EXPECT_EQ(schedule.EndOf("dash-3-x", start), start + 360);
    EXPECT_EQ(schedule.EndOf("once", start), start + 25);
    EXPECT_EQ(schedule.EndOf("always", start), 0);
    // The text around the number has to match in full: these ids lack the number or the suffix,
    // have a letter for the number, or go on after the suffix.
    for (const char* unknown : {"dash--x", "dash-1", "dash-a-x", "dash-1-x2", "other"})
        EXPECT_EQ(schedule.EndOf(unknown, start), std::nullopt) << unknown;
}

} // namespace

} // namespace fizzmere
