#pragma once

#include "core/object/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::purchases {

/// Names anything that the economy moves. The domain selects the consumer that owns the item.
struct GameItemId
{
    static const GameItemId Empty;

    /// Splits at the last "|", or else at the last ".". With neither, the whole text is the item.
    static GameItemId Parse(std::string_view serialized);

    /// The stored form, which has no bar when there is no domain.
    std::string SerializedId() const;

    /// The form for messages and analytics, which always has the bar.
    std::string ToString() const;

    bool operator==(const GameItemId&) const = default;

    std::optional<std::string> domain;
    std::optional<std::string> item;
};

inline const GameItemId GameItemId::Empty{"", ""};

struct GameItemAmount
{
    std::string SerializedId() const { return id.SerializedId(); }
    void SetSerializedId(const std::string& text) { id = GameItemId::Parse(text); }

    bool operator==(const GameItemAmount&) const = default;

    GameItemId id;

    /// A count, or the duration of a timed item.
    int amount = 0;
};

struct GameItemsPackage
{
    static std::string NewId();

    std::vector<GameItemAmount> items;

    /// Never stored: a package that is read back has a new one.
    std::string id = NewId();
};

struct GameItemsDistributionPackage
{
    GameItemsPackage package;

    /// The analytics tag of the purchase, if the items come from one.
    std::optional<std::string> descriptionOfOrigin;
};

void RegisterGameItemTypes(TypeModule& module);

} // namespace fizzmere::purchases
