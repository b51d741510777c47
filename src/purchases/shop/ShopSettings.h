#pragma once

#include "foundation/boot/ManagerRepository.h"
#include "runtime/assets/SingletonAsset.h"
#include "runtime/configuration/ConfigGetter.h"

// The shop's settings and pictures, and the current sections of the configuration.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::purchases {

struct ShopExtraConfig
{
    std::optional<std::string> popularBundle;
    std::optional<std::string> bestValueBundle;
    /// Nothing in the game filters the shop by it: it is kept so that the section is read, checked and written back
    /// whole, as the configuration brought it.
    std::vector<std::string> filteredItems;
};

class ShopSettings : public runtime::SingletonAsset<ShopSettings>
{
public:
    struct ShopInventoryItemIcon
    {
        std::string itemId;
        std::string spriteName;
    };

    // Each from the current configuration.
    static std::optional<std::string> MostPopularBundle();
    static std::optional<std::string> BestOfferBundle();

    /// The shop's own picture of the item, or else the inventory's; empty for an unknown item.
    std::string GetItemIconName(const std::string& item) const;

    static void RegisterTypes(TypeModule& module);

private:
    std::vector<ShopInventoryItemIcon> shopInventoryIcons;
};

/// A section of the configuration as it is now.
template <class T>
runtime::ConfigSection<T> CurrentConfig()
{
    return foundation::ManagerRepository::Get<runtime::IConfigurationGetterFactory>()->GetConfiguration<T>()->Get();
}

} // namespace fizzmere::purchases
