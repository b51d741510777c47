#pragma once

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::events {

/// The player's best points on one leaderboard as this device knows them. Tournaments keep a score that still waits
/// for its submit in the same record.
struct LocalScore
{
    static void RegisterTypes(TypeModule& module);

    /// The level's index in its database.
    int leaderboard = 0;
    int score = 0;

    /// A video recorded for this score; it stays on the device.
    int videoId = 0;

    /// This score has reached the backend.
    bool submittedToCloud = false;

    bool operator==(const LocalScore&) const = default;
};

} // namespace fizzmere::events
