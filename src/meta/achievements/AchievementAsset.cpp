/*
 * Describes achievement assets to the type system, builds their texts and decides which game
 * events may count. AchievementsManager matches the event's kind first and then asks
 * AllowProgress, which the piece variant narrows to one piece.
 */
#include "meta/achievements/AchievementAsset.h"

#include "board/session/GameEventManager.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::meta {

void AchievementAsset::RegisterTypes(TypeModule& module)
{
    // The names follow the enum's values from 0 to 3, so the third one, ValueInSingleEvent,
    // belongs to 2. A new value needs its name in the same position.
    module.Add<ThresholdType>("AchievementAsset.ThresholdType")
        .Names({"NumberOfEvents", "ValueAccumulatedInEvents", "ValueInSingleEvent", "ValueInSingleEventExact"});
    module.Add<AchievementAsset>("AchievementAsset")
        .Field("name", &AchievementAsset::name)
        .Field("titleKey", &AchievementAsset::titleKey)
        .Field("descriptionKey", &AchievementAsset::descriptionKey)
        .Field("descriptionPostKey", &AchievementAsset::descriptionPostKey)
        .Field("objective", &AchievementAsset::objective)
        .Field("objectiveThreshold", &AchievementAsset::objectiveThreshold)
        .Field("thresholdType", &AchievementAsset::thresholdType)
        .Field("tag", &AchievementAsset::tag);
    module.Add<AchievementAssetPiece>("AchievementAssetPiece")
        .Base<AchievementAsset>()
        .Field("PieceType", &AchievementAssetPiece::PieceType);
}

std::string AchievementAsset::FormattedTitle() const
{
    return Format(L::Get(titleKey), L::FormatNumber(objectiveThreshold));
}

std::string AchievementAsset::FormattedDescription() const
{
    return Format(L::Get(descriptionKey), L::FormatNumber(objectiveThreshold));
}

bool AchievementAsset::AllowProgress(const board::GameEvent&) const
{
    return true;
}

// The event must carry a piece type as its context. With PieceType.id 7, a cleared piece 7 counts
// and a piece 8 does not; an event with another context or none is refused as well.
bool AchievementAssetPiece::AllowProgress(const board::GameEvent& event) const
{
    const auto* piece = event.context.TryGet<board::EntityType>();
    return piece && piece->IsValid() && piece->id == PieceType.id;
}

} // namespace fizzmere::meta
