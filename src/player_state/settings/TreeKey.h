#pragma once

#include "core/Any.h"

#include <string>

namespace fizzmere::player_state {

/// Appends a key of the tree's compact JSON text, made without printing it: numbers are taken as their bytes, and
/// text, keys and counts as they are. Two trees whose keys are equal print the same text, so a saved part whose key
/// has not changed need not be printed again. Values that are neither JSON kinds nor numbers are taken by their text.
void AppendTreeKey(const Any& tree, std::string& key);

} // namespace fizzmere::player_state
