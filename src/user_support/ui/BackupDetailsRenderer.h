#pragma once

#include "engine/scene/Component.h"

#include <optional>
#include <string>

// One column of the backup dialogue, in which the player compares their progress with the backup's.

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::user_support {

struct BackupSummary;

/// One column of the backup dialogue: the progress and the coins of one settings document.
class BackupDetailsRenderer : public Component
{
public:
    /// Without a summary the labels stay as they are.
    void Render(const std::string& titleText, const std::optional<BackupSummary>& summary);

    static void Describe(TypeBuilder<BackupDetailsRenderer>& type);

private:
    Weak<ui::UILabel> title;
    Weak<ui::UILabel> levelsTitle;
    Weak<ui::UILabel> levelsValue;
    Weak<ui::UILabel> coinsTitle;
    Weak<ui::UILabel> coinsValue;
};

} // namespace fizzmere::user_support
