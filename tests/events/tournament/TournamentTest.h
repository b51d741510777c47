#pragma once

#include "engine/time/Clock.h"
#include "events/tournament/TournamentManager.h"
#include "foundation/fibers/Fiber.h"
#include "tests/support/OnlineGameTest.h"

namespace fizzmere::events {

/// The game with the stand-in backend, whose tournaments it reaches through the real manager.
class TournamentTest : public OnlineGameTest
{
protected:
    using Entry = TournamentCloudManager::Entry;

    static Ref<TournamentManager> Tournaments() { return TournamentManager::Instance(); }
    static TournamentCloudManager& Cloud() { return Tournaments()->Cloud(); }
    static std::string DeviceId() { return TheAccount()->GetCloudDevice()->cloudId; }

    /// An entry of this device with these points on the dots from 0, leaving out those of 0.
    static Entry Mine(std::vector<int> points);
    static Entry Other(std::string deviceId, std::map<int, int> points);

    /// Installs a joined state of that id, received now.
    static void
    Install(std::vector<Entry> entries, std::int64_t tournamentId = 10000007, int ends = 3600, int closes = 3000,
            TournamentCloudManager::PresentResult presented = TournamentCloudManager::PresentResult::Unknown);

    /// Makes the farthest unlocked main level the one with this number.
    static void UnlockUpTo(int humanNumber);
    static int Amount(const std::string& item);

    /// Runs a routine on a fiber of its own, which the test steps.
    static Ref<Fiber> Run(Routine routine);

    /// The shown message box's message; empty while there is none.
    static std::string MessageShown();
    static void TapButton(int number);
};

} // namespace fizzmere::events
