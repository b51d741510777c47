/*
 * Publishes two text sources: the name of the signed-in account, and a short summary of level,
 * lives and coins. The summary is read from the settings passed in, not from the running game, so
 * it can describe any stored state. Parts that are absent count as zero, and the main level
 * database turns the farthest level into the number shown.
 */
#include "accounts/views/SettingsSummary.h"

#include "accounts/account/IAccount.h"
#include "content/localization/L.h"
#include "core/text/Numbers.h"
#include "foundation/boot/SystemBuilder.h"
#include "level/data/LevelDatabaseCollection.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/InventoryState.h"
#include "player_state/sync/UserSettingsProvider.h"
#include "runtime/json/JsonSerializer.h"

#include <fmt/format.h>

namespace fizzmere::accounts {

using namespace player_state;

namespace {

class LoggedAccountNameGetter : public IUserSettingsProviderLoggedAccountNameGetter
{
public:
    explicit LoggedAccountNameGetter(Ref<IAccount> account) : account(std::move(account)) {}

    std::string GetCurrentLoggedAccountName() const override
    {
        // Only the Apple platform is recognized; any other sign-in, or none, gives the translated
        // "Unknown".
        return account->IsLoggedInToPlatform("apple") ? "Apple" : L::Get("Unknown");
    }

private:
    Ref<IAccount> account;
};

class SettingsStateStringBuilder : public IUserSettingsProviderSettingsStateStringBuilder
{
public:
    explicit SettingsStateStringBuilder(Ref<level::ILevelDatabaseGetter> mainLevels) : mainLevels(std::move(mainLevels))
    {}

    std::string Build(const Ref<JsonMap>& privateSettings) const override
    {
        const auto inventory = Part<InventoryState>(privateSettings, "in");
        const auto amount = [&](const InventoryItem& item) { return inventory ? inventory->Get(item) : 0; };
        // Translates the label and ends with a line break, the last line included: "Coins" and 250
        // give "• Coins: 250" and a break when the label is left untranslated.
        const auto line = [](std::string_view label, int value) {
            return fmt::format("• {}: {}\n", L::Get(label), value);
        };

        return line("Level", Progress(privateSettings)) + line("Lives", amount(InventoryItem::Life)) +
               line("Coins", amount(InventoryItem::Coin));
    }

private:
    template <class T>
    static Ref<T> Part(const Ref<JsonMap>& half, std::string_view key)
    {
        // Null settings give a null part, so callers must test the result before they use it.
        return half ? runtime::JsonSerializer::HashtableToObject<T>(half->GetMap(key)) : nullptr;
    }

    /// The number of the farthest level with a star.
    int Progress(const Ref<JsonMap>& privateSettings) const
    {
        const auto progress = Part<level::MainProgressionManager::PersistableState>(privateSettings, "le");
        if (!progress)
            return 0;

        // Keys are level numbers stored as text, and one that does not parse counts as 0. With 2
        // stars on "3", 1 on "7" and none on "9", the result is 7; the order of the entries does
        // not matter.
        int farthest = 0;
        for (const auto& [key, result] : progress->levels)
            if (result.stars > 0)
                farthest = std::max(farthest, TryParse<int>(key).value_or(0));
        // The stored number is not the one the player sees, so the database translates it. Without
        // any starred level, this looks up level 0.
        return mainLevels->Get()->GetLevel(farthest).HumanNumber();
    }

    Ref<level::ILevelDatabaseGetter> mainLevels;
};

} // namespace

foundation::SystemBuilder UserSettingsProviderClientSystemBuilder()
{
    return [](Ref<IAccount> account, Ref<level::ILevelDatabaseCollection> databases) {
        // Hands over a getter, not the database itself: the level data is fetched each time a
        // summary needs it.
        const auto mainLevels = New<level::LevelDatabaseGetter>(databases, map::MapIdentifier::Main);
        return foundation::Publish<IUserSettingsProviderLoggedAccountNameGetter,
                                   IUserSettingsProviderSettingsStateStringBuilder>(
            New<LoggedAccountNameGetter>(account), New<SettingsStateStringBuilder>(mainLevels));
    };
}

} // namespace fizzmere::accounts
