#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fizzmere {

/// The special offers' pictures, which a schedule names by "{server}/files/special-offers/<name>.png".
namespace StandInSpecialOffers {

inline constexpr std::string_view picturesPath = "/files/special-offers/";

/// Every picture baked from assets/SpecialOffers/Pictures, read from the game's installation, by the path that serves
/// it.
std::vector<std::pair<std::string, std::string>> Pictures();

/// A schedule's text with "{server}" replaced by the service's address.
std::string WithServer(std::string scheduleText, const std::string& serverUrl);

} // namespace StandInSpecialOffers

} // namespace fizzmere
