#pragma once

#include <compare>
#include <optional>
#include <string>

namespace fizzmere::map {

/// Names a map together with its level database. Any text is an identifier; a default one stands for no map.
class MapIdentifier
{
public:
    static const MapIdentifier Empty, Main, Daily, Tournament, TreasureHunt, OneLifeChallenge;

    MapIdentifier() = default;
    MapIdentifier(std::string text) : id(std::move(text)) {}
    MapIdentifier(const char* text) : id(text) {}

    /// Empty text for no map.
    std::string ToString() const { return id.value_or(""); }

    auto operator<=>(const MapIdentifier&) const = default;

    std::optional<std::string> id;
};

inline const MapIdentifier MapIdentifier::Empty;
inline const MapIdentifier MapIdentifier::Main{"Main"};
inline const MapIdentifier MapIdentifier::Daily{"Daily"};
inline const MapIdentifier MapIdentifier::Tournament{"Tournament"};
inline const MapIdentifier MapIdentifier::TreasureHunt{"TreasureHunt"};
inline const MapIdentifier MapIdentifier::OneLifeChallenge{"OneLifeChallenge"};

} // namespace fizzmere::map
