#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace fizzmere::map {

/// Names a map together with its level database. Any text is an identifier; a default one stands for no map.
/// Comparison is ordinal and case-sensitive, and an absent ID never equals a present one.
class MapIdentifier
{
public:
    static const MapIdentifier Empty, Main, Daily, Tournament, TreasureHunt, OneLifeChallenge;

    MapIdentifier() = default;
    MapIdentifier(std::optional<std::string> text) : ID(std::move(text)) {}
    MapIdentifier(std::string text) : ID(std::move(text)) {}
    MapIdentifier(const char* text) : ID(text) {}

    /// The ID itself, absent for `Empty`.
    operator std::optional<std::string>() const { return ID; }

    /// The ID as the stem of an asset name: no map gives an empty stem.
    std::string ToString() const { return ID.value_or(""); }

    /// 0 for no map, else the ID's string hash times 397, wrapping.
    std::int32_t GetHashCode() const;

    auto operator<=>(const MapIdentifier&) const = default;

    std::optional<std::string> ID;
};

inline const MapIdentifier MapIdentifier::Empty;
inline const MapIdentifier MapIdentifier::Main{"Main"};
inline const MapIdentifier MapIdentifier::Daily{"Daily"};
inline const MapIdentifier MapIdentifier::Tournament{"Tournament"};
inline const MapIdentifier MapIdentifier::TreasureHunt{"TreasureHunt"};
inline const MapIdentifier MapIdentifier::OneLifeChallenge{"OneLifeChallenge"};

} // namespace fizzmere::map
