#pragma once

// The configuration of lives: how many the player holds, how fast they come back, and sending them.

namespace fizzmere::meta {

/// Times are in seconds. The regeneration time and both maxima must be at least 1.
struct LivesConfig
{
    int lifeRegenerationTime = 0;
    int infiniteLivesDurationInSeconds = 0;
    int infiniteLivesPopupInterval = 0;
    int levelRequiredForInfiniteLivesPopup = 0;

    /// Below 1, sending lives is never offered.
    int minSecondsBetweenShowSendLivesAtStart = 0;
    int notLoggedInMaxlives = 0;
    int loggedInMaxlives = 0;
};

} // namespace fizzmere::meta
