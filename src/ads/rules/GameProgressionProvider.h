#pragma once

#include "ads/rules/AdContracts.h"

namespace fizzmere::game {
class IMainLevels;
}

namespace fizzmere::ads {

/// The number that the map shows on the farthest unlocked level.
class GameProgressionProvider final : public IGameProgressionProvider
{
public:
    explicit GameProgressionProvider(Ref<game::IMainLevels> mainLevels) : mainLevels(std::move(mainLevels)) {}

    int Get() const override;

private:
    Ref<game::IMainLevels> mainLevels;
};

} // namespace fizzmere::ads
