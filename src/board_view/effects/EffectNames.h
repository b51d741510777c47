/*
 * Keeps the names by which effects are requested from the pool, as compile-time string views over
 * literals, so they need no allocation and stay valid throughout the program. The pool looks a
 * template up by the name of its root object, letter for letter. A constant that differs from that
 * name still compiles, but its spawn returns nothing and no effect appears.
 */
#pragma once

#include <string_view>

/// The templates in "Effects/" that the game knows by name.
namespace fizzmere::board_view::EffectNames {

inline constexpr std::string_view AftermathMovesTrailEffect = "AftermathMovesTrailEffect";
inline constexpr std::string_view BlockerWithGravityDispenserEffect = "BlockerWithGravityDispenserEffect";
// The whole name is compared, so this one does not also match its longer form below.
inline constexpr std::string_view BombEffect = "BombEffect";
inline constexpr std::string_view BombEffectLarge = "BombEffectLarge";
inline constexpr std::string_view BonusDropCollectedEffect = "BonusDropCollectedEffect";
inline constexpr std::string_view BubbleDispenserEffect = "BubbleDispenserEffect";
inline constexpr std::string_view CollectEffect = "CollectEffect";
inline constexpr std::string_view DriftingPoints = "DriftingPoints";
inline constexpr std::string_view GameMessage = "GameMessage";
inline constexpr std::string_view HotStreakEffect = "HotStreakEffect";
inline constexpr std::string_view Magic2MagicEffect = "Magic2MagicEffect";
inline constexpr std::string_view MagicEffect = "MagicEffect";
inline constexpr std::string_view MagicExplodeEffect = "MagicExplodeEffect";
inline constexpr std::string_view MagicRayEffect = "MagicRayEffect";
// The shared prefix means nothing to the pool: each of these is a full name of its own.
inline constexpr std::string_view ParticlesBoot = "ParticlesBoot";
inline constexpr std::string_view ParticlesBubble = "ParticlesBubble";
inline constexpr std::string_view ParticlesCan = "ParticlesCan";
inline constexpr std::string_view ParticlesWafer = "ParticlesWafer";
inline constexpr std::string_view ParticlesCupcake = "ParticlesCupcake";
inline constexpr std::string_view ParticlesDogBiscuit = "ParticlesDogBiscuit";
inline constexpr std::string_view ParticlesDonut = "ParticlesDonut";
inline constexpr std::string_view ParticlesFishbone = "ParticlesFishbone";
inline constexpr std::string_view ParticlesFridge = "ParticlesFridge";
inline constexpr std::string_view ParticlesHardblocker = "ParticlesHardblocker";
inline constexpr std::string_view ParticlesJelly = "ParticlesJelly";
inline constexpr std::string_view ParticlesLayerCake = "ParticlesLayerCake";
inline constexpr std::string_view ParticlesMegaHardBlocker = "ParticlesMegaHardBlocker";
inline constexpr std::string_view ParticlesMilkBottle = "ParticlesMilkBottle";
inline constexpr std::string_view ParticlesOven = "ParticlesOven";
inline constexpr std::string_view ParticlesPaperBag = "ParticlesPaperBag";
inline constexpr std::string_view ParticlesRock = "ParticlesRock";
inline constexpr std::string_view ParticlesRockSmall = "ParticlesRockSmall";
inline constexpr std::string_view ParticlesRubberChicken = "ParticlesRubberChicken";
inline constexpr std::string_view ParticlesSpreadingBlocker = "ParticlesSpreadingBlocker";
inline constexpr std::string_view ParticlesWoodenBox = "ParticlesWoodenBox";
inline constexpr std::string_view ReplayFingerEffect = "ReplayFingerEffect";
inline constexpr std::string_view Rocket2BombEffect = "Rocket2BombEffect";
inline constexpr std::string_view RocketEffect = "RocketEffect";
inline constexpr std::string_view RocketEffectCross = "RocketEffectCross";
inline constexpr std::string_view WinStreakApplyEffect = "WinStreakApplyEffect";
// A new constant loads nothing by itself. Its template has to stand in the folder set in
// EffectPoolSettings, with a SpawnedEffect component on its root, or the pool does not take it up.
inline constexpr std::string_view WinStreakEffect = "WinStreakEffect";

} // namespace fizzmere::board_view::EffectNames
