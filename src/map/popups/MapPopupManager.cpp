/*
 * Collects popups from registered objects and plays them around the map's progress animation. A
 * run matches objects to config entries, asks those that apply to fill a flow, then sorts and
 * plays the flows by location: session start, before progress, after progress. One PopupRun
 * carries the flows and the result through these steps, so a blocking popup in one location also
 * affects the later ones. CreateInstance must come before Instance and before popups register.
 */
#include "map/popups/MapPopupManager.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "device/session/GameSessionManager.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/configuration/ConfigGetter.h"

#include <algorithm>
#include <deque>

namespace fizzmere::map {

namespace {

Ref<MapPopupManager> instance;

// The registered type name wins; the identifier attribute is tried only when that name has no
// entry. The entry is returned as a copy, so it does not depend on the config object's lifetime.
PopupConfigData FindConfigData(const IMapPopup& popup, const PopupConfig& config)
{
    const Type& type = TypeOf(popup);
    const auto& entries = config.popupConfigDatas;
    auto entry = std::ranges::find(entries, type.Name(), &PopupConfigData::popupClassName);
    if (const auto* alias = type.FindAttribute<MapPopupIdentifierAttribute>(); alias && entry == entries.end())
        entry = std::ranges::find(entries, alias->identifier, &PopupConfigData::popupClassName);
    if (entry == entries.end())
        throw Error("No popup config object found for popup data with object type name: " + type.Name());
    return *entry;
}

bool StopsOtherPopups(PopupType type)
{
    return type == PopupType::BlockOtherPopups || type == PopupType::BlockFlow;
}

} // namespace

void RegisterMapPopupTypes(TypeModule& module)
{
    // These strings are the spellings of the enum values for the type registry, separate from the
    // C++ names.
    module.Add<PopupLocation>("MapPopupManager.PopupLocation")
        .Values({{"SessionStart", PopupLocation::SessionStart},
                 {"PreProgress", PopupLocation::PreProgress},
                 {"PostProgress", PopupLocation::PostProgress},
                 {"Custom", PopupLocation::Custom}});
    module.Add<PopupType>("MapPopupManager.PopupType")
        .Values({{"Normal", PopupType::Normal},
                 {"BlockStartView", PopupType::BlockStartView},
                 {"BlockOtherPopups", PopupType::BlockOtherPopups},
                 {"BlockFlow", PopupType::BlockFlow}});
    module.Add<PopupConfigData>("MapPopupManager.PopupConfig.PopupConfigData")
        .Json("popupClassName", &PopupConfigData::popupClassName)
        .Json("enabled", &PopupConfigData::enabled)
        .Json("isUrgent", &PopupConfigData::isUrgent)
        .Json("priority", &PopupConfigData::priority)
        .Json("location", &PopupConfigData::popupLocation)
        .Json("type", &PopupConfigData::popupType);
    module.Add<PopupConfig>("MapPopupManager.PopupConfig")
        .Attributes(runtime::ConfigProviderAttribute{"PopupConfig"})
        .Json("maxPopupSequence", &PopupConfig::maxPopupSequence)
        .Json("popupConfigDatas", &PopupConfig::popupConfigDatas);
}

PopupFlow::PopupFlow(Ref<IMapPopup> mapPopup, PopupConfigData config)
    : mapPopup(std::move(mapPopup)), config(std::move(config))
{}

// Drops popups from the front. The clamp makes a negative number remove none and a too large one
// remove them all; an urgent flow is left whole.
void PopupFlow::RemovePopups(int number)
{
    if (!config.isUrgent)
        popups.erase(popups.begin(), popups.begin() + std::clamp(number, 0, NumberOfPopups()));
}

/// The flows of one run, and what has come of them so far.
struct MapPopupManager::PopupRun
{
    // Returns pointers into the flows, in registration order. They stay valid because flows are no
    // longer added once the locations start to run.
    Flows Candidates(PopupLocation location)
    {
        Flows candidates;
        for (PopupFlow& flow : flows)
            if (flow.Config().popupLocation == location && (flow.Config().isUrgent || !urgentOnly))
                candidates.push_back(&flow);
        return candidates;
    }

    /// Leaves room under the cap for the popups of the later locations.
    Flows CapSessionStart(const Flows& sorted)
    {
        int laterPopups = 0;
        bool urgentFlowFollows = false;
        for (const PopupLocation location : {PopupLocation::PreProgress, PopupLocation::PostProgress})
            for (const PopupFlow* flow : Candidates(location))
            {
                laterPopups += flow->NumberOfPopups();
                // Remembered because a blocking popup at session start would keep this urgent flow
                // from running.
                urgentFlowFollows |= flow->Config().isUrgent && flow->NeedsToRun();
            }

        Flows taken;
        int sum = 0;
        const auto take = [&](PopupFlow* flow) {
            taken.push_back(flow);
            sum += flow->NumberOfPopups();
        };
        // Urgent flows are taken first and without regard to the cap, so they can use up the room
        // of the others.
        for (PopupFlow* flow : sorted)
            if (flow->Config().isUrgent && flow->NeedsToRun())
                take(flow);
        for (PopupFlow* flow : sorted)
        {
            // With a cap of 3, one later popup and one urgent popup taken, 1 + 1 leaves room for
            // another flow. If that adds one popup, 1 + 2 reaches the cap and the next non-urgent
            // flow is skipped.
            if (flow->Config().isUrgent || !flow->NeedsToRun() || laterPopups + sum >= cap ||
                (urgentFlowFollows && StopsOtherPopups(flow->Config().popupType)))
                continue;
            take(flow);
            // With a cap of 3, no later popups and 2 taken, a flow of two raises the sum to 4 and
            // loses its first popup. A sum below the cap gives a negative number, which removes
            // nothing.
            flow->RemovePopups(sum - cap);
        }
        return taken;
    }

    bool urgentOnly = false;
    int cap = 0;
    // A deque, because adding at its end leaves references to earlier flows valid, which a vector
    // would not.
    std::deque<PopupFlow> flows;
    PopupResult result;
};

Ref<MapPopupManager> MapPopupManager::CreateInstance(device::IGameSessionManager& sessions, PopupSorter popupSorter)
{
    if (instance)
        throw Error("Instance of PopupManager already created!");
    return instance = New<MapPopupManager>(sessions, std::move(popupSorter));
}

// Throws rather than returning null, so callers can use the result directly.
Ref<MapPopupManager> MapPopupManager::Instance()
{
    if (!instance)
        throw Error("PopupManager not intialized yet! Please call CreateInstance before accessing");
    return instance;
}

// Flows that stop others come after the normal group if the enum orders them so; BlockStartView
// counts as normal. Within a group urgent flows lead, then higher priority: 10 and 5 become -10
// and -5, so 10 goes first. Ties keep registration order, as the sort is stable.
MapPopupManager::Flows MapPopupManager::DefaultSorter(Flows flows)
{
    std::ranges::stable_sort(flows, {}, [](const PopupFlow* flow) {
        const PopupConfigData& config = flow->Config();
        const PopupType group = StopsOtherPopups(config.popupType) ? config.popupType : PopupType::Normal;
        // Widened before the negation, so that the lowest int cannot overflow.
        return std::tuple(group, !config.isUrgent, -std::int64_t{config.priority});
    });
    return flows;
}

MapPopupManager::MapPopupManager(device::IGameSessionManager& sessions, PopupSorter popupSorter)
    : popupSorter(std::move(popupSorter))
{
    // Just sets a flag: the session start popups wait for the next full run.
    sessions.NewSessionStarted.Subscribe(this, [this] { isNewSession = true; });
}

void MapPopupManager::RegisterPopupObject(Ref<IMapPopup> popup)
{
    const Type& type = TypeOf(*popup);
    // Compares dynamic types, so a second object of the same class is refused even if it belongs
    // to another feature.
    if (std::ranges::any_of(popupObjects, [&](const Registration& known) { return TypeOf(*known.popup) == type; }))
        throw Error("Popup is already registered: " + type.FullName());
    popupObjects.push_back({std::move(popup), {}});
}

// An entry is looked up once per registration and then kept, so later config changes do not reach
// a popup already matched. One missing entry throws and ends the lookup.
void MapPopupManager::LookUpConfigData(const PopupConfig& config)
{
    for (Registration& registration : popupObjects)
        if (!registration.config)
            registration.config = FindConfigData(*registration.popup, config);
}

// When a level start view will follow, only urgent popups are candidates, as the flag becomes
// urgentOnly.
Routine MapPopupManager::Run(Ref<IPopupManagerProvider> provider, bool willShowLevelStartView, int levelUnlockedIndex)
{
    return Perform(std::move(provider), willShowLevelStartView, levelUnlockedIndex, std::nullopt);
}

Routine MapPopupManager::RunCustomLocation(Ref<IPopupManagerProvider> provider, bool willShowLevelStartView,
                                           int levelUnlockedIndex, PopupLocation location)
{
    return Perform(std::move(provider), willShowLevelStartView, levelUnlockedIndex, location);
}

Routine MapPopupManager::Perform(Ref<IPopupManagerProvider> provider, bool urgentOnly, int levelUnlockedIndex,
                                 std::optional<PopupLocation> onlyLocation)
{
    const auto run = std::make_shared<PopupRun>();
    isPopupFlowRunning = true;
    popupResult = {};
    // Set up before the config is read, so that the cleanup is in place if a later step throws.
    // Callers see an empty popupResult until the run's own result is copied over here.
    co_yield Fiber::OnExit{[this, run] {
        popupResult = run->result;
        isPopupFlowRunning = false;
    }};

    const PopupConfig config = provider->GetPopupConfig();
    // Must precede the loop, which reads the entry of every registered popup without checking for
    // one.
    LookUpConfigData(config);
    run->urgentOnly = urgentOnly;
    run->cap = config.maxPopupSequence;

    // A copy, since a feature may register another popup while it is asked.
    for (const auto& [popup, entry] : std::vector(popupObjects))
    {
        const PopupLocation location = entry->popupLocation;
        // A run for one location asks just its popups. A full run skips session start popups
        // unless a new session has begun.
        if (onlyLocation ? location == onlyLocation : isNewSession || location != PopupLocation::SessionStart)
            popup->TryShowPopup(levelUnlockedIndex, run->flows.emplace_back(popup, *entry));
    }

    if (onlyLocation)
        co_yield RunLocation(run, *onlyLocation);
    else
        co_yield RunAllLocations(run, provider, levelUnlockedIndex);
}

Routine MapPopupManager::RunAllLocations(std::shared_ptr<PopupRun> run, Ref<IPopupManagerProvider> provider,
                                         int levelUnlockedIndex)
{
    if (isNewSession)
    {
        co_yield RunLocation(run, PopupLocation::SessionStart);
        // Cleared after the session start popups have run, so an interrupted run leaves them due.
        ConsumeNewSession();
    }
    co_yield RunLocation(run, PopupLocation::PreProgress);
    // A negative level index means no progress to animate. BlockOtherPopups still lets the
    // animation play; only BlockFlow stops it.
    if (levelUnlockedIndex >= 0 && !run->result.flowBroken)
        co_yield provider->AnimateProgress();
    co_yield RunLocation(run, PopupLocation::PostProgress);
}

Routine MapPopupManager::RunLocation(std::shared_ptr<PopupRun> run, PopupLocation location)
{
    Flows flows = run->Candidates(location);
    // A custom sorter receives the location and replaces the default order entirely.
    flows = popupSorter ? popupSorter(location, std::move(flows)) : DefaultSorter(std::move(flows));
    if (location == PopupLocation::SessionStart)
        flows = run->CapSessionStart(flows);

    PopupResult& result = run->result;
    for (PopupFlow* flow : flows)
    {
        // The result is shared by the whole run, so a block set in an earlier location ends this
        // one before its first flow.
        if (result.popupsBlocked || result.flowBroken)
            co_return;
        // A disabled entry also skips the flow's silent actions, not just its popups.
        if (!flow->Config().enabled)
            continue;

        // Silent actions run before the flow's popups and are not counted as shown.
        for (const auto& action : flow->silentActions)
            action();
        for (Routine& popup : flow->popups)
        {
            co_yield std::move(popup);
            ++result.numPopupsShowed;
        }
        // A flow with nothing to show sets no flag, so its type cannot hold up the flows after it.
        if (!flow->AnythingToShow())
            continue;

        const PopupType type = flow->Config().popupType;
        // The flags only accumulate: a later flow can set one but never clear it.
        result.startViewBlocked |= type == PopupType::BlockStartView;
        result.popupsBlocked |= type == PopupType::BlockOtherPopups;
        result.flowBroken |= type == PopupType::BlockFlow;
    }
}

foundation::SystemBuilder MapPopupsSystemBuilder()
{
    // The manager is created when the builder is invoked with the session manager, without a
    // custom sorter, and published under its interface.
    return [](Ref<device::IGameSessionManager> sessions) {
        return foundation::Publish<IMapPopupManager>(MapPopupManager::CreateInstance(*sessions));
    };
}

} // namespace fizzmere::map
