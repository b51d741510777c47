#pragma once

namespace fizzmere {

/// Schedules a streak of spare moves that began at 900 and runs for a day, sets the server's time to 1000 and starts
/// the streak on a booted game. Tier t, from 1, asks for 2t wins and gives t + 1 moves.
void StartExtraMovesHotStreak(int tiers);

} // namespace fizzmere
