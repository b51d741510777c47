#pragma once

namespace fizzmere::purchases {

// TODO(vip): add the rest of the section.
struct VipProgramConfig
{
    /// A level number as the player sees it; 0 when the programme is not in use.
    int levelRequiredForVip = 0;
};

} // namespace fizzmere::purchases
