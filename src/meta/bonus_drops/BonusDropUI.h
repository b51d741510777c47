#pragma once

#include "engine/scene/Component.h"

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::ui {
class UIFillModifier;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::meta {

/// The panel that shows the wafers collected towards the next prize, and that prize.
class BonusDropUI : public Component
{
public:
    void UpdateUI();

    static void Describe(TypeBuilder<BonusDropUI>& type);

private:
    Weak<popups::RewardGrid> rewardGrid;
    Weak<ui::UILabel> progressLabel;
    Weak<ui::UIFillModifier> progressBar;
};

} // namespace fizzmere::meta
