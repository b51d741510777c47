#pragma once

#include <string>
#include <string_view>

namespace fizzmere {

class LoopbackServer;

/// The special offers' pictures, which a schedule names by "{server}/files/special-offers/<name>.png".
namespace StandInSpecialOffers {

inline constexpr std::string_view picturesPath = "/files/special-offers/";

/// Every picture baked from assets/SpecialOffers/Pictures, read once from the game's installation.
void ServePictures(LoopbackServer& server);

/// A schedule's text with "{server}" replaced by the service's address.
std::string WithServer(std::string scheduleText, const std::string& serverUrl);

} // namespace StandInSpecialOffers

} // namespace fizzmere
