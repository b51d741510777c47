#pragma once

#include <string>
#include <vector>

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::liveops {

/// What the game needs of a configuration document to run at all. Some modules refuse a value or an entry that a
/// document lacks, at their start or where the player meets them, and a persisted document that they refuse stops the
/// game at every start that reads it.
namespace ConfigurationCheck {

/// Mends a downloaded document in place from the shipped one, field by field, so that everything else that was
/// downloaded still applies. Returns a line for each mend. Throws an Error when the shipped document cannot mend it.
std::vector<std::string> Mend(JsonMap& downloaded, const JsonMap& shipped);

} // namespace ConfigurationCheck

} // namespace fizzmere::liveops
