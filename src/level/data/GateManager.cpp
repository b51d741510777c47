/*
 * Runs the key gates on the main map. The player's farthest unlocked level decides whether there
 * is a current gate, while the persisted state holds its keys, key givers and wait time.
 * UpdateGate brings the two in line: it clears the state off a gate, starts a gate whose index
 * differs from the stored one, and records a completed one. Keys come in through AddKey or all at
 * once through UnlockGate, and both end in StoreGateScore, which writes the result to the gate's
 * level and raises GateUnlocked. State changes are saved through the helper.
 */
#include "level/data/GateManager.h"

#include "core/Error.h"
#include "core/math/Scalar.h"
#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "foundation/boot/SystemBuilder.h"
#include "game/boot/RiroraVava.h"
#include "level/data/LevelDatabase.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::level {

// The identifier -1 matches no real gate, so the next UpdateGate on a gate starts it afresh.
// Setting nextPlay to the current time means that no wait carries over.
void GateManager::PersistableState::Reset()
{
    facebookIds.clear();
    numberOfKeys = 0;
    nextPlay = Clock::UtcNow();
    gateIdentifier = -1;
}

void GateManager::PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*)
{
    // Pairs compare the gate first and the keys second: gate 2 with 0 keys beats gate 1 with 3
    // keys. On a tie the local state stays. The winner is taken whole, so key givers from the two
    // sides are never combined and the list keeps matching the key count.
    if (std::pair(newest.gateIdentifier, newest.numberOfKeys) <= std::pair(gateIdentifier, numberOfKeys))
        return;
    facebookIds = newest.facebookIds;
    numberOfKeys = newest.numberOfKeys;
    nextPlay = newest.nextPlay;
    gateIdentifier = newest.gateIdentifier;
}

void GateManager::RegisterTypes(TypeModule& module)
{
    module.Add<GateConfig>("GateConfig")
        .Attributes(runtime::ConfigProviderAttribute{"GateConfig"})
        .Json("QuestRegenerationTime", &GateConfig::questRegenerationTime);
    module.Add<PersistableState>("GateManager.PersistableState")
        .Implements<player_state::IPersistableState>()
        .Attributes(player_state::SettingsProviderAttribute{"gm", false})
        .Json("inv", &PersistableState::facebookIds)
        .Json("ke", &PersistableState::numberOfKeys)
        .Json("np", &PersistableState::nextPlay)
        .Json("gi", &PersistableState::gateIdentifier);
}

GateManager::GateManager(Ref<game::IPlayerState> playerState, Ref<IGateDataProvider> helper)
    : playerState(std::move(playerState)), helper(std::move(helper))
{}

// Nothing is cached: the gate is worked out from the player's progress on each call, so it changes
// as soon as the farthest unlocked level does.
LevelProxy GateManager::GetCurrentGate() const
{
    const LevelProxy dot(*helper->GetMainLevelDatabase(), {playerState->FarthestUnlockedLevelIndex()});
    return Is<GateMetaData>(dot.GetLevelMetaData()) ? dot : LevelProxy::Invalid;
}

int GateManager::GetCurrentGateIndex() const
{
    return helper->GetMainLevelDatabase()->GetGateIndex(GetCurrentGate().Index());
}

LevelProxy GateManager::CurrentGateLevel() const
{
    if (!PlayerOnGate())
        throw Error("Trying to get current gate level when player isn't on a gate.");
    // The key count doubles as the child index: with no keys the player gets child 0, with one key
    // child 1.
    return GetCurrentGate().CreateChildProxy(CurrentGateKeys());
}

bool GateManager::IsUserAlreadyAGateKeyGiver(const std::string& userId) const
{
    return std::ranges::count(State()->facebookIds, userId) > 0;
}

bool GateManager::AddKey(const std::string& userId)
{
    if (!PlayerOnGate())
        return false;

    // An empty id skips both the duplicate check and the list, so earned keys can repeat and
    // CurrentFriendsGateKeys counts only keys that came with an id.
    if (!userId.empty())
    {
        if (IsUserAlreadyAGateKeyGiver(userId))
            return false;
        State()->facebookIds.push_back(userId);
    }

    ++State()->numberOfKeys;
    hasPendingKey = true;
    // The count has to rise before this check, so that the third key itself completes the gate.
    // The pending flag is already set when GateUnlocked is raised, so handlers can see it.
    if (CurrentGateComplete())
        StoreGateScore();
    helper->SaveUsersettings();
    return true;
}

void GateManager::UnlockGate()
{
    // Sets the count instead of adding to it, and leaves facebookIds and the pending flag as they
    // were.
    State()->numberOfKeys = KeysToUnlock;
    StoreGateScore();
    helper->SaveUsersettings();
}

void GateManager::UpdateGate()
{
    // Past the last available level there is no entry to look up, so the stored state is left
    // untouched.
    if (playerState->FarthestUnlockedLevelIndex() >= helper->GetMainLevelDatabase()->NumberOfAvailableLevels())
        return;

    const int gateIndex = GetCurrentGateIndex();
    if (gateIndex == -1)
    {
        ResetGateState();
        return;
    }

    // Starting a gate clears the keys, so the completion check below then sees the new gate's
    // count and not that of the previous one.
    if (gateIndex != State()->gateIdentifier)
        StartNewGate(gateIndex);
    // Until the progression moves past the gate, every update finds it complete: its score is stored, and its
    // opening announced, once.
    if (CurrentGateComplete() && GetCurrentGate().Points() != GATE_COMPLETE_POINTS)
        StoreGateScore();
}

void GateManager::StartNewGate(int gateIndex)
{
    State()->Reset();
    // Must follow Reset, which puts the identifier back to -1. Otherwise every UpdateGate would
    // take the gate for a new one and wipe its keys.
    State()->gateIdentifier = gateIndex;
    helper->SaveUsersettings();
    GateReached.Raise(GetCurrentGate());
}

void GateManager::StoreGateScore()
{
    const LevelProxy gate = GetCurrentGate();
    if (!gate.IsValid())
        return;

    // Points and stars are stored before the event, so handlers already see the gate as complete,
    // and UpdateGate finds these points and does not announce it again.
    gate.SetPoints(GATE_COMPLETE_POINTS);
    gate.SetStars(GATE_COMPLETE_STARS);
    helper->SaveUsersettings();
    GateUnlocked.Raise(gate);
}

void GateManager::ResetGateState()
{
    State()->Reset();
    helper->SaveUsersettings();
}

void GateManager::ResetTimer()
{
    SetWaitingTime(helper->GetConfig()->questRegenerationTime);
}

void GateManager::SetWaitingTime(int seconds)
{
    State()->nextPlay = Clock::UtcNow() + TimeSpan::FromSeconds(seconds);
    helper->SaveUsersettings();
}

int GateManager::SecondsUntilNextPlay() const
{
    // Negative once the time has passed. Rounding means that 0.4 seconds past still gives 0, and
    // NextPlayReady waits for a value below zero.
    return RoundToInt((State()->nextPlay - Clock::UtcNow()).TotalSeconds());
}

std::string GateManager::GetFormattedTimeUntilNextPlay() const
{
    // Each part is padded to two digits: 3725 seconds left reads "01:02:05".
    const TimeSpan left = TimeSpan::FromSeconds(SecondsUntilNextPlay());
    return fmt::format("{}:{}:{}", FormatInteger(left.Hours(), "00"), FormatInteger(left.Minutes(), "00"),
                       FormatInteger(left.Seconds(), "00"));
}

foundation::SystemBuilder GateSystemBuilder()
{
    return [](Ref<game::IPlayerState> playerState, Ref<GateManager::IGateDataProvider> helper) {
        return foundation::Publish<IGateManager>(New<GateManager>(playerState, helper));
    };
}

} // namespace fizzmere::level
