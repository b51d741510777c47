#include "cloud/records/LevelRatingRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterLevelRatingRecords(TypeModule& module)
{
    AddRecord<LevelRatingGetParameters>(module, "LevelRatingGetParameters")
        .Json("levels", &LevelRatingGetParameters::levels);
    AddRecord<LevelRatingEmotionDTO>(module, "LevelRatingEmotionDTO")
        .Json("emotion", &LevelRatingEmotionDTO::emotion)
        .Json("count", &LevelRatingEmotionDTO::count);
    AddRecord<LevelRatingDTO>(module, "LevelRatingDTO")
        .Json("levelHash", &LevelRatingDTO::levelHash)
        .Json("emotions", &LevelRatingDTO::emotions);
    AddRecord<LevelRatingGetResult>(module, "LevelRatingGetResult").Json("ratings", &LevelRatingGetResult::ratings);
}

} // namespace fizzmere::cloud
