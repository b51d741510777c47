#pragma once

#include "core/object/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace fizzmere {
class Texture;
}

/// Numbers, names and portraits for generated identities, from a generator of its own.
/// Ranges include their minimum and exclude their maximum.
namespace fizzmere::runtime::RandomHelper {

/// In place of a seed: pick at random.
inline constexpr int NoSeed = -1;

void SetPortraitList(std::vector<Ref<Texture>> portraits);

int RandomInteger(int min = 0, int max = 10);

/// A seed always gives the same name, and the same portrait. There is no portrait before the list is set.
std::string RandomName(int seed = NoSeed);

/// The made-up name of a player whom the backend names with no more than an id: always the same for one id.
std::string MadeUpNameOf(std::string_view id);
Ref<Texture> RandomPortrait(int seed = NoSeed);

} // namespace fizzmere::runtime::RandomHelper
