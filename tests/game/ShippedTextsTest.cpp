#include "board/boosters/FZBoosterMetaData.h"
#include "content/localization/L.h"
#include "content/localization/TranslationStore.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/time/DateTime.h"
#include "engine/resources/Resources.h"
#include "engine/settings/Settings.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/Level.h"
#include "meta/achievements/AchievementAsset.h"
#include "meta/achievements/IAchievementsManager.h"
#include "player_state/inventory/InventoryItemMetaData.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/shop/ShopManager.h"
#include "popups/rewards/RewardView.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIView.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fizzmere {
namespace {

using ShippedTexts = BootedGameTest;

/// On a German phone, the names and explanations of the shipped items, boosters, shop items and achievements are
/// German: each has its key, without which it would stay English.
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
    const auto shop = Cast<player_state::ShopManager>(foundation::ManagerRepository::Get<player_state::IShopManager>());
    for (const Ref<player_state::ShopItemMetaData>& item : shop->GetAllMetaData())
        texts.insert(texts.end(), {item->title, item->DescriptionRaw()});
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

/// The characters of the shipped levels explain their pieces in German too.
TEST_F(ShippedTexts, LevelTutorialsSpeakTheLanguageOfThePhone)
{
    Settings::Set("LOCALE", "de_DE");
    BootGame();
    std::size_t steps = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(FIZZMERE_SOURCE_DIR) / "assets/Levels"))
    {
        if (file.path().extension() != ".asset")
            continue;
        const auto level =
            As<level::Level>(Resources::Load<level::LevelCollectionEntry>("Levels/" + file.path().stem().string()));
        if (!level)
            continue;
        for (const level::TutorialStep& step : level->tutorial.steps)
        {
            ++steps;
            EXPECT_NE(L::Get(step.message), step.message)
                << file.path().filename() << ": \"" << step.message << "\" has no German";
        }
    }
    EXPECT_GT(steps, 20u);
}

/// The backup's date, which support's reply shows, names its day and month in German too.
TEST_F(ShippedTexts, LongDatesNameTheirDaysAndMonthsInTheLanguageOfThePhone)
{
    Settings::Set("LOCALE", "de_DE");
    BootGame();
    EXPECT_EQ(L::FormatDateTimeAsLongDate(DateTime(2021, 3, 5)), "Freitag, 05 März 2021");
    EXPECT_EQ(L::FormatDateTimeAsLongDate(DateTime(2026, 5, 13)), "Mittwoch, 13 Mai 2026");
    EXPECT_EQ(L::FormatDateTimeAsLongDate(DateTime(2026, 12, 27)), "Sonntag, 27 Dezember 2026");
}

/// A German duration keeps a space between each count and its unit, also in a reward's item, which takes the blanks
/// out of its amount: a no-break space, which also keeps the duration on one line.
TEST_F(ShippedTexts, DurationsReadAsGermanWhereverTheyShow)
{
    Settings::Set("LOCALE", "de_DE");
    BootGame();
    const auto unlimited = player_state::InventoryManager::Instance()->GetMetaData("UnlimitedLives");
    ASSERT_TRUE(unlimited);
    EXPECT_EQ(unlimited->GetFormattedString(8100), "2\u00A0Std\u00A015\u00A0Min");
    EXPECT_EQ(unlimited->GetFormattedString(900), "15\u00A0Min");

    const auto shown = popups::GiveItemsFlow::ShowGiveItemsView(
        {{"UnlimitedLives", 5400}, {"UnlimitedLives", 7200}, {"UnlimitedLives", 900}}, "");
    SettleViews();
    std::vector<std::string> amounts;
    for (const auto& label : shown->View()->Owner()->Find("Grid")->GetComponentsInChildren<ui::UILabel>())
        amounts.push_back(label->Text());
    EXPECT_THAT(amounts, testing::ElementsAre("1\u00A0Std\u00A030\u00A0Min", "2\u00A0Std", "15\u00A0Min"));
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The string literal at `at`, escapes read, and the position after it; none when no literal starts there.
std::optional<std::pair<std::string, std::size_t>> LiteralAt(const std::string& source, std::size_t at)
{
    if (at >= source.size() || source[at] != '"')
        return std::nullopt;
    std::string text;
    for (std::size_t i = at + 1; i < source.size(); ++i)
    {
        if (source[i] == '"')
            return std::pair{text, i + 1};
        if (source[i] == '\\' && i + 1 < source.size())
            text += source[++i] == 'n' ? '\n' : source[i];
        else
            text += source[i];
    }
    return std::nullopt;
}

std::size_t SkipSpace(const std::string& source, std::size_t at)
{
    while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at])))
        ++at;
    return at;
}

struct CodeText
{
    std::string text, context, file;
};

/// Every text that the game's code looks up by a literal, with its context when one is given: adjacent literals join,
/// as the compiler joins them.
std::vector<CodeText> TextsLookedUpInCode()
{
    std::vector<CodeText> found;
    const std::string call = "L::Get(";
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(FIZZMERE_SOURCE_DIR) / "src"))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        const std::string source = ReadFile(entry.path());
        for (std::size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1))
        {
            CodeText text{.file = entry.path().filename().string()};
            std::size_t next = SkipSpace(source, at + call.size());
            bool literal = false;
            while (const auto part = LiteralAt(source, next))
            {
                text.text += part->first;
                next = SkipSpace(source, part->second);
                literal = true;
            }
            if (!literal)
                continue;
            if (next < source.size() && source[next] == ',')
                if (const auto context = LiteralAt(source, SkipSpace(source, next + 1)))
                    text.context = context->first;
            found.push_back(std::move(text));
        }
    }
    return found;
}

/// A text that the code looks up has its key in the text tables, without which no language but English shows it.
TEST(ShippedCodeTexts, EveryTextLookedUpInCodeHasItsKey)
{
    const Ref<JsonList> keys =
        AsJsonList(ParseJson(ReadFile(std::filesystem::path(FIZZMERE_SOURCE_DIR) / "assets/Keys.json")));
    std::set<std::string> known;
    for (std::size_t i = 0; i < keys->Count(); ++i)
        known.insert(keys->GetString(i));

    const std::vector<CodeText> texts = TextsLookedUpInCode();
    ASSERT_GT(texts.size(), 100u);
    for (const CodeText& text : texts)
        EXPECT_TRUE(known.contains(content::TranslationStore::GenerateKey(text.text, text.context)))
            << "\"" << text.text << "\" of " << text.file << " has no key";
}

} // namespace
} // namespace fizzmere
