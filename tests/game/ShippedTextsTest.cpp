#include "board/boosters/FZBoosterMetaData.h"
#include "content/localization/L.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/IAchievementsManager.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/inventory/InventoryManager.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere {
namespace {

using ShippedTexts = BootedGameTest;

/// On a German phone, the names and explanations of the shipped items, boosters and achievements are German: each
/// has its key, without which it would stay English.
TEST_F(ShippedTexts, ItemsBoostersAndAchievementsSpeakTheLanguageOfThePhone)
{
    Settings::Set("LOCALE", "de_DE");
    BootGame();
    ASSERT_EQ(L::CurrentLanguageCode(), content::LanguageCode::DE);

    std::vector<std::string> texts;
    for (const Ref<player_state::InventoryItemMetaData>& item :
         player_state::InventoryManager::Instance()->GetAllMetaDataOf<player_state::InventoryItemMetaData>())
    {
        texts.insert(texts.end(), {item->title, item->description});
        if (const auto booster = As<board::FZBoosterMetaData>(item))
            texts.insert(texts.end(),
                         {booster->titleText, booster->selectionHelpText, booster->shortSelectionHelpText});
    }
    const auto achievements = foundation::ManagerRepository::Get<meta::IAchievementsManager>()->GetAllAchievements();
    ASSERT_FALSE(achievements.empty());
    for (const Ref<meta::AchievementAsset>& achievement : achievements)
        texts.insert(texts.end(),
                     {achievement->titleKey, achievement->descriptionKey, achievement->descriptionPostKey});

    std::erase(texts, std::string());
    ASSERT_GT(texts.size(), 40u);
    for (const std::string& text : texts)
        EXPECT_NE(L::Get(text), text) << "\"" << text << "\" has no German";
}

} // namespace
} // namespace fizzmere
