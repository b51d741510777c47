/*
 * Wraps the text of a catalogue id in a type of its own and names the ids that code refers to
 * directly. The constants are declared inside the struct and defined below it, where the type is
 * complete. Strings and literals turn into an identifier without a cast, and an identifier turns
 * back into a string the same way, so both can be passed where the other is expected. Equality and
 * order go by the text alone, so an identifier built from a literal equals the constant with the
 * same text.
 */
#pragma once

#include <compare>
#include <string>

namespace fizzmere::purchases {

/// The id of an entry of the shop's catalogue. Any text is one.
struct ShopItemIdentifier
{
    // Empty after default construction. It is public and not const, so an identifier can be
    // changed in place unless it is one of the constants.
    std::string value;

    // Only declarations: a struct is incomplete inside its own body and can't hold constants of
    // its own type there. A new name needs a matching definition below, or using it fails at link
    // time.
    static const ShopItemIdentifier Continue, ContinueSpecial, ContinueAfterBombs, CoinPack1, CoinPack2Tier5, CoinPack2,
        CoinPack3, CoinPack4, CoinPack5, CoinPack5New, ExtraLives, UnlockGate, SkipWaitDailyQuest, SkipPlayDailyQuest,
        Freebie, WelcomePack, AdFreePeriodEndPack, Vip, PiggyBankOpen, PiggyBankOffer, BundlePack1, BundlePack2,
        BundlePack3, BundlePack4, BundlePack5, BoosterRocket, BoosterBomb, BoosterMagic, BoosterClearSingle,
        BoosterClearHorizontal, BoosterClearVertical, BoosterClearRandom, BoosterClear3Rows;

    ShopItemIdentifier() = default;
    // Not explicit, so that a std::string converts by itself. Inside the parentheses, value means
    // the parameter, not the member.
    ShopItemIdentifier(std::string value) : value(std::move(value)) {}
    // Lets a literal convert in one step. By way of std::string it would take two user-defined
    // conversions, which the language doesn't chain. The pointer must not be null.
    ShopItemIdentifier(const char* value) : value(value) {}

    // Returns a reference to the member, valid only as long as this identifier lives; copy the
    // string when the identifier is a temporary.
    operator const std::string&() const { return value; }
    const std::string& ToString() const { return value; }

    // Brings equality along with the ordering. The order is that of std::string, case-sensitive
    // and character by character: "ShopItemCoinPack1" comes before "ShopItemCoinPack2".
    auto operator<=>(const ShopItemIdentifier&) const = default;
};

// Inline, so that all the source files that include the header share one object instead of
// clashing over several definitions.
inline const ShopItemIdentifier ShopItemIdentifier::Continue{"ShopItemContinue"};
inline const ShopItemIdentifier ShopItemIdentifier::ContinueSpecial{"ShopItemContinueSpecial"};
inline const ShopItemIdentifier ShopItemIdentifier::ContinueAfterBombs{"ShopItemContinueAfterBombs"};
inline const ShopItemIdentifier ShopItemIdentifier::CoinPack1{"ShopItemCoinPack1"};
// The text doesn't follow the constant's name here, nor for CoinPack5New, so an id can't be worked
// out from the name.
inline const ShopItemIdentifier ShopItemIdentifier::CoinPack2Tier5{"ShopItemNewPackOfCoins2Tier5"};
inline const ShopItemIdentifier ShopItemIdentifier::CoinPack2{"ShopItemCoinPack2"};
inline const ShopItemIdentifier ShopItemIdentifier::CoinPack3{"ShopItemCoinPack3"};
inline const ShopItemIdentifier ShopItemIdentifier::CoinPack4{"ShopItemCoinPack4"};
inline const ShopItemIdentifier ShopItemIdentifier::CoinPack5{"ShopItemCoinPack5"};
inline const ShopItemIdentifier ShopItemIdentifier::CoinPack5New{"ShopItemNewPackOfCoins5"};
inline const ShopItemIdentifier ShopItemIdentifier::ExtraLives{"ShopItemExtraLives"};
inline const ShopItemIdentifier ShopItemIdentifier::UnlockGate{"ShopItemUnlockGate"};
inline const ShopItemIdentifier ShopItemIdentifier::SkipWaitDailyQuest{"ShopItemSkipWaitDailyQuest"};
inline const ShopItemIdentifier ShopItemIdentifier::SkipPlayDailyQuest{"ShopItemSkipPlayDailyQuest"};
inline const ShopItemIdentifier ShopItemIdentifier::Freebie{"ShopItemFreebie"};
inline const ShopItemIdentifier ShopItemIdentifier::WelcomePack{"ShopItemWelcomePack"};
inline const ShopItemIdentifier ShopItemIdentifier::AdFreePeriodEndPack{"ShopItemAdFreePeriodEndPack"};
inline const ShopItemIdentifier ShopItemIdentifier::Vip{"ShopItemVip"};
// The two piggy bank ids lack the "ShopItem" prefix of the others, so the prefix is no test for a
// shop id.
inline const ShopItemIdentifier ShopItemIdentifier::PiggyBankOpen{"PiggyBankOpen"};
inline const ShopItemIdentifier ShopItemIdentifier::PiggyBankOffer{"PiggyBankOffer"};
inline const ShopItemIdentifier ShopItemIdentifier::BundlePack1{"ShopItemBundlePack1"};
inline const ShopItemIdentifier ShopItemIdentifier::BundlePack2{"ShopItemBundlePack2"};
inline const ShopItemIdentifier ShopItemIdentifier::BundlePack3{"ShopItemBundlePack3"};
inline const ShopItemIdentifier ShopItemIdentifier::BundlePack4{"ShopItemBundlePack4"};
inline const ShopItemIdentifier ShopItemIdentifier::BundlePack5{"ShopItemBundlePack5"};
inline const ShopItemIdentifier ShopItemIdentifier::BoosterRocket{"ShopItemBoosterRocket"};
inline const ShopItemIdentifier ShopItemIdentifier::BoosterBomb{"ShopItemBoosterBomb"};
inline const ShopItemIdentifier ShopItemIdentifier::BoosterMagic{"ShopItemBoosterMagic"};
inline const ShopItemIdentifier ShopItemIdentifier::BoosterClearSingle{"ShopItemBoosterClearSingle"};
inline const ShopItemIdentifier ShopItemIdentifier::BoosterClearHorizontal{"ShopItemBoosterClearHorizontal"};
inline const ShopItemIdentifier ShopItemIdentifier::BoosterClearVertical{"ShopItemBoosterClearVertical"};
inline const ShopItemIdentifier ShopItemIdentifier::BoosterClearRandom{"ShopItemBoosterClearRandom"};
inline const ShopItemIdentifier ShopItemIdentifier::BoosterClear3Rows{"ShopItemBoosterClear3Rows"};

} // namespace fizzmere::purchases
