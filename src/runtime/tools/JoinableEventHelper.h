#pragma once

#include "core/time/DateTime.h"

#include <string_view>

/// For timed events that a player joins and then plays for a limited time. Durations are in seconds, and an event
/// starts at midnight UTC of its "yyyy-MM-dd" date.
namespace fizzmere::runtime::JoinableEventHelper {

bool JoinWindowOpen(int joinWindowDuration, std::string_view startDate);

/// What is left of a run that the player began at `evenStart`, cut short by the event's end. Negative once it is over.
int SecondsLeft(DateTime evenStart, int eventDuration, int maxPlayTime, std::string_view startDate);

} // namespace fizzmere::runtime::JoinableEventHelper
