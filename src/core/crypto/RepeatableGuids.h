#pragma once

#include <string>

namespace fizzmere {

/// For simulated runs only: from now on new GUIDs follow from the seed, and can be guessed by whoever knows it.
/// Call it before any worker runs.
void MakeGuidsRepeatable(std::string seed);

} // namespace fizzmere
