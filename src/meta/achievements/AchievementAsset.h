#pragma once

#include "board/ecs/EntityType.h"
#include "core/object/Object.h"

#include <string>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::board {
struct GameEvent;
}

namespace fizzmere::meta {

/// A permanent goal: so many game events of one kind, or a value that they carry. The asset's name is its id.
class AchievementAsset : public virtual Object
{
public:
    enum class ThresholdType : int
    {
        NumberOfEvents = 0,
        ValueAccumulatedInEvents = 1,
        ValueInSingleEvent = 2,

        /// Met only by an event whose value is the threshold itself.
        ValueInSingleEventExact = 3,
    };

    static constexpr const char* META_ASSET_FOLDER = "Achievements";

    const std::string& Id() const { return name; }
    const std::string& PlatformAchievementId() const { return name; }

    /// The translated texts, which take the threshold as their first argument.
    std::string FormattedTitle() const;
    std::string FormattedDescription() const;

    /// Whether an event of the right kind counts at all.
    virtual bool AllowProgress(const board::GameEvent& event) const;

    static void RegisterTypes(TypeModule& module);

    std::string name;
    std::string titleKey = "<Title>";
    std::string descriptionKey = "<Description>";
    std::string descriptionPostKey;

    /// A game event kind.
    int objective = 0;
    int objectiveThreshold = 0;
    ThresholdType thresholdType = ThresholdType::NumberOfEvents;

    /// A group whose open achievements can be reset together.
    std::string tag;
};

/// Counts the clearing of one kind of piece only.
class AchievementAssetPiece : public AchievementAsset
{
public:
    bool AllowProgress(const board::GameEvent& event) const override;

    board::EntityType PieceType;
};

} // namespace fizzmere::meta
