#include "liveops/config_download/ConfigurationCheck.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>

namespace fizzmere::liveops {

namespace {

/// An integer that a module refuses below its least value.
struct Minimum
{
    std::string_view section;
    std::string_view field;
    int least;
};

// The regeneration of lives, and of tournament lives, refuses a period under a second and a maximum under one.
constexpr Minimum minimums[] = {
    {"LivesConfig", "LifeRegenerationTime", 1},
    {"LivesConfig", "NotLoggedInMaxlives", 1},
    {"LivesConfig", "LoggedInMaxlives", 1},
    {"TournamentConfig", "LifeRegenerationTime", 1},
    {"TournamentConfig", "LifeRegenerationMaxCount", 1},
};

/// Entries of a list that the game looks up by their key, and refuses to go on without. An empty id stands for every
/// entry of the shipped list.
struct RequiredEntry
{
    std::string_view section;
    std::string_view list;
    std::string_view key;
    std::string_view id;
};

constexpr RequiredEntry requiredEntries[] = {
    // Each popup that registers with the map asks for its entry whenever the map starts.
    {"PopupConfig", "popupConfigDatas", "popupClassName", {}},
    // The offer of more moves when a level runs out of them.
    {"ShopConfig", "ShopItems", "Identifier", "ShopItemContinue"},
};

constexpr std::string_view placementsSection = "Placements";
constexpr std::string_view runnableLists[] = {"Unskippable", "Skippable"};

/// The section as a map that can be changed; empty when it holds something other than a map, which the decoder
/// refuses with the whole document.
Ref<JsonMap> SectionToMend(JsonMap& document, std::string_view name)
{
    if (const Ref<JsonMap> section = document.GetMap(name))
        return section;
    if (document.Contains(name) && !document.Get(name).IsNone())
        return nullptr;
    auto section = New<JsonMap>();
    document.Set(std::string(name), section);
    return section;
}

void MendMinimums(JsonMap& downloaded, const JsonMap& shipped, std::vector<std::string>& mends)
{
    for (const Minimum& minimum : minimums)
    {
        const Ref<JsonMap> section = downloaded.GetMap(minimum.section);
        if (section && section->GetInt(minimum.field, std::numeric_limits<int>::min()) >= minimum.least)
            continue;
        const Ref<JsonMap> fallback = shipped.GetMap(minimum.section);
        if (!fallback || fallback->GetInt(minimum.field, std::numeric_limits<int>::min()) < minimum.least)
            throw Error(fmt::format("its {}.{} is missing or under {}, and the shipped configuration cannot mend it",
                                    minimum.section, minimum.field, minimum.least));
        const Ref<JsonMap> target = SectionToMend(downloaded, minimum.section);
        if (!target)
            continue;
        const Any& was = target->Get(minimum.field);
        mends.push_back(fmt::format("The downloaded configuration's {}.{} is {}: the shipped {} is used instead",
                                    minimum.section, minimum.field, was.IsNone() ? "missing" : WriteJson(was),
                                    WriteJson(fallback->Get(minimum.field))));
        target->Set(std::string(minimum.field), fallback->Get(minimum.field));
    }
}

void MendEntries(JsonMap& downloaded, const JsonMap& shipped, std::vector<std::string>& mends)
{
    for (const RequiredEntry& required : requiredEntries)
    {
        const Ref<JsonMap> fallback = shipped.GetMap(required.section);
        const Ref<JsonList> fallbackEntries = fallback ? fallback->GetList(required.list) : nullptr;
        if (!fallbackEntries)
            continue;
        for (const Any& item : fallbackEntries->Items())
        {
            const Ref<JsonMap> entry = AsJsonMap(item);
            const std::string id = entry ? entry->GetString(required.key) : "";
            if (id.empty() || (!required.id.empty() && id != required.id))
                continue;
            const Ref<JsonMap> section = SectionToMend(downloaded, required.section);
            if (!section || (section->Contains(required.list) && !section->GetList(required.list)))
                continue;
            if (!section->GetList(required.list))
                section->Set(std::string(required.list), New<JsonList>());
            const Ref<JsonList> entries = section->GetList(required.list);
            const bool isListed = std::ranges::any_of(entries->Items(), [&](const Any& other) {
                const Ref<JsonMap> map = AsJsonMap(other);
                return map && map->GetString(required.key) == id;
            });
            if (isListed)
                continue;
            entries->Add(entry->ShallowCopy());
            mends.push_back(fmt::format("The downloaded configuration's {}.{} lacks {}: the shipped entry is added",
                                        required.section, required.list, id));
        }
    }
}

/// The runnables of one list of a placement's record, which may be missing or of another kind.
std::vector<Ref<JsonMap>> Runnables(const Any& record, std::string_view list)
{
    std::vector<Ref<JsonMap>> runnables;
    const Ref<JsonMap> map = AsJsonMap(record);
    if (const Ref<JsonList> items = map ? map->GetList(list) : nullptr)
        for (const Any& item : items->Items())
            if (Ref<JsonMap> runnable = AsJsonMap(item))
                runnables.push_back(std::move(runnable));
    return runnables;
}

std::set<std::string> RunnableIds(const JsonMap& placements)
{
    std::set<std::string> ids;
    for (const auto& [placement, record] : placements)
        for (const std::string_view list : runnableLists)
            for (const Ref<JsonMap>& runnable : Runnables(record, list))
                ids.insert(runnable->GetString("ID"));
    return ids;
}

void AddRunnable(JsonMap& placements, const std::string& placement, std::string_view list, const JsonMap& runnable,
                 std::vector<std::string>& mends)
{
    const Ref<JsonMap> record = SectionToMend(placements, placement);
    if (!record || (record->Contains(list) && !record->GetList(list)))
        return;
    if (!record->GetList(list))
        record->Set(std::string(list), New<JsonList>());
    record->GetList(list)->Add(runnable.ShallowCopy());
    mends.push_back(fmt::format(
        "The downloaded configuration's placements do not list the runnable {}: the shipped entry is added to {}.{}",
        runnable.GetString("ID"), placement, list));
}

/// The game registers its placement runnables at its start, and refuses one that no placement lists.
void MendPlacements(JsonMap& downloaded, const JsonMap& shipped, std::vector<std::string>& mends)
{
    const Ref<JsonMap> fallback = shipped.GetMap(placementsSection);
    const Ref<JsonMap> placements = fallback ? SectionToMend(downloaded, placementsSection) : nullptr;
    if (!placements)
        return;
    const std::set<std::string> listed = RunnableIds(*placements);
    for (const auto& [placement, record] : *fallback)
        for (const std::string_view list : runnableLists)
            for (const Ref<JsonMap>& runnable : Runnables(record, list))
                if (!listed.contains(runnable->GetString("ID")))
                    AddRunnable(*placements, placement, list, *runnable, mends);
}

} // namespace

std::vector<std::string> ConfigurationCheck::Mend(JsonMap& downloaded, const JsonMap& shipped)
{
    std::vector<std::string> mends;
    MendMinimums(downloaded, shipped, mends);
    MendEntries(downloaded, shipped, mends);
    MendPlacements(downloaded, shipped, mends);
    return mends;
}

} // namespace fizzmere::liveops
