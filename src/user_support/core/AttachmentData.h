#pragma once

#include <optional>
#include <string>

namespace fizzmere::user_support {

/// One kind of gift that an agent can attach: its wire name, how it is shown to agents and its limits.
struct AttachmentData
{
    enum class DisplayType
    {
        number = 0,
        boolean = 1,
        time = 2,
    };

    /// The attachment's name on the wire; the item id for item gifts.
    std::optional<std::string> GameEnum;
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    int DisplayGroup = 0;
    std::optional<std::string> DisplayGroupName;
    int MaxAmount = 500;
    DisplayType Type = DisplayType::number;
    /// The name of Type, filled before encoding.
    std::optional<std::string> TypeValue;
};

} // namespace fizzmere::user_support
