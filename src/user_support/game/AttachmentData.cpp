/*
 * Describes the gifts that agents may attach, each with an id, a display name, a largest amount
 * and a display type. Two providers return fixed lists, one for the inventory and one for level
 * progress, and SupportedAttachments joins them into one. The claimer registry matches claimed
 * items against the GameEnum of such entries, so an id changed here also changes what can be
 * claimed. The registration at the end sets the JSON field names under which the entries are
 * exchanged.
 */
#include "user_support/game/AttachmentData.h"

#include "core/types/TypeRegistry.h"

#include <limits>

namespace fizzmere::user_support {

namespace {

// An entry given only its two names gets a maximum of 500 and the number type, as "BoosterBomb"
// does. The display group is not set here and keeps the default of AttachmentData.
AttachmentData Definition(std::string gameEnum, std::string name, int maxAmount = 500,
                          AttachmentData::DisplayType type = AttachmentData::DisplayType::number,
                          std::string description = {})
{
    AttachmentData data;
    data.GameEnum = std::move(gameEnum);
    data.Name = std::move(name);
    data.Description = std::move(description);
    data.MaxAmount = maxAmount;
    data.Type = type;
    return data;
}

} // namespace

std::string DisplayTypeName(AttachmentData::DisplayType type)
{
    // There is no default label, so a compiler can warn when a new display type is not handled. A
    // value outside the enumerators ends up as "number".
    switch (type)
    {
    case AttachmentData::DisplayType::boolean: return "boolean";
    case AttachmentData::DisplayType::time: return "time";
    case AttachmentData::DisplayType::number: break;
    }
    return "number";
}

std::vector<AttachmentData> InventoryItemAttachments::GetAttachmentData() const
{
    using enum AttachmentData::DisplayType;
    // The first string is the item id that the inventory claimer passes on to the inventory
    // unchanged, while the second is only for display.
    return {
        Definition("Coin", "Coin", 15000),
        Definition("BoosterBomb", "Booster bombs"),
        Definition("BoosterMagic", "Booster Magic"),
        Definition("BoosterRocket", "Booster rocket"),
        Definition("BoosterClear3Rows", "Booster Clear 3 row"),
        Definition("BoosterClearHorizontal", "Booster Clear Horizontal"),
        Definition("BoosterClearRandom", "Booster Clear Random"),
        Definition("BoosterClearSingle", "Booster Clear Single"),
        Definition("BoosterClearVertical", "Booster Clear Vertical"),
        Definition("TicketBronze", "Bronze Ticket"),
        Definition("TicketSilver", "Silver Ticket"),
        Definition("TicketGold", "Gold Ticket"),
        Definition("UnlimitedLives", "Unlimited lives", 86400, time),
        Definition("BonusDrop", "Bonus Drop", 15000, number, "Fortune Wafers"),
        Definition("TournamentLife", "Tournament life", 86400, time),
        Definition("Life", "Life", 10),
    };
}

std::vector<AttachmentData> LevelProgressAttachment::GetAttachmentData() const
{
    // The maximum is the largest int, because the real limit depends on the level database: the
    // level claimer stops at its last level by itself.
    AttachmentData levels =
        Definition("level_progress", "Level Progress", std::numeric_limits<int>::max(),
                   AttachmentData::DisplayType::number, "Change user's furthest available level by N");
    levels.DisplayGroup = UserSupportAttachmentGroups::MainGroup;
    levels.DisplayGroupName = UserSupportAttachmentGroups::MAIN_GROUP_NAME;
    return {levels};
}

std::vector<std::string> SupportedAttachments::GetSupportedAttachments()
{
    std::vector<std::string> names;
    // Gives one name per entry in the same order, so positions match those of GetAttachmentData.
    // An entry without an id would keep its place as an empty string.
    for (const AttachmentData& data : GetAttachmentData())
        names.push_back(data.GameEnum.value_or(""));
    return names;
}

// The reference leads to a field that each call fills again, so references to single entries from
// an earlier call must not be used after the next one. Assigning the first list, not appending it,
// keeps the result at 17 entries however often this is called.
const std::vector<AttachmentData>& SupportedAttachments::GetAttachmentData()
{
    attachmentData = New<InventoryItemAttachments>()->GetAttachmentData();
    // The provider itself is gone once the loop starts, but the list was returned by value and
    // lasts until the loop ends, so its entries can be moved out.
    for (AttachmentData& data : New<LevelProgressAttachment>()->GetAttachmentData())
        attachmentData.push_back(std::move(data));
    return attachmentData;
}

// The "type" property is not symmetrical: writing derives the text from Type, so "UnlimitedLives"
// gives "time", whereas reading puts the text into TypeValue and leaves Type as it was.
void RegisterAttachmentDataTypes(TypeModule& module)
{
    // The agents' tools read this form; "type" is the name of the display type, which is not written itself.
    module.Add<AttachmentData>("VelmoraModules.UserSupport.AttachmentData")
        .Json("gameEnum", &AttachmentData::GameEnum)
        .Json("name", &AttachmentData::Name)
        .Json("description", &AttachmentData::Description)
        .Json("displayGroup", &AttachmentData::DisplayGroup)
        .Json("displayGroupName", &AttachmentData::DisplayGroupName)
        .Json("maxAmount", &AttachmentData::MaxAmount)
        .Property(
            "type", [](const AttachmentData& data) { return std::optional<std::string>(DisplayTypeName(data.Type)); },
            [](AttachmentData& data, std::optional<std::string> value) { data.TypeValue = std::move(value); },
            JsonSerializable{"type"});
}

} // namespace fizzmere::user_support
