/*
 * Converts item ids between their domain and item parts and a single text, and describes item
 * amounts and packages for JSON. Reading an amount goes through Parse and writing it through
 * SerializedId. Package ids stay out of the stored form.
 */
#include "purchases/core/GameItems.h"

#include "core/crypto/Guid.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::purchases {

GameItemId GameItemId::Parse(std::string_view serialized)
{
    // The bar is searched for in the whole text before the dot, so "Inventory|a.b" gives
    // "Inventory" and "a.b".
    for (const char delimiter : {'|', '.'})
        if (const std::size_t at = serialized.rfind(delimiter); at != std::string_view::npos)
            return {std::string(serialized.substr(0, at)), std::string(serialized.substr(at + 1))};
    // The domain becomes an empty string, which does not compare equal to an unset one.
    return {"", std::string(serialized)};
}

std::string GameItemId::SerializedId() const
{
    return domain.value_or("").empty() ? item.value_or("") : ToString();
}

std::string GameItemId::ToString() const
{
    return domain.value_or("") + "|" + item.value_or("");
}

std::string GameItemsPackage::NewId()
{
    return Guid::NewGuid().ToString();
}

void RegisterGameItemTypes(TypeModule& module)
{
    // Both id parts share one JSON field, as in "id": "Inventory|gems" beside "amount": 3.
    module.Add<GameItemAmount>("VelmoraModules.GameItems.GameItemAmount")
        .Property("SerializedId", &GameItemAmount::SerializedId, &GameItemAmount::SetSerializedId,
                  JsonSerializable{"id"})
        .Json("amount", &GameItemAmount::amount);
    module.Add<GameItemsPackage>("VelmoraModules.GameItems.GameItemsPackage").Json("items", &GameItemsPackage::items);
}

} // namespace fizzmere::purchases
