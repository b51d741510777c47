#pragma once

#include "liveops/hot_streak/HotStreakManager.h"

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::game {

/// The streak's configuration, reminder text and progress popup.
class HotStreakProvider : public liveops::hot_streak::IHotStreakProvider
{
public:
    HotStreakProvider(Ref<ui::UIViewManager> viewManager,
                      Ref<runtime::IConfigGetter<liveops::hot_streak::HotStreakConfig>> configGetter);

    runtime::ConfigSection<liveops::hot_streak::HotStreakConfig> Config() const override;

    /// "Only N hours left…", with N the whole hours left, days included.
    std::string GetTextForNotification(TimeSpan timeLeft,
                                       const Ref<liveops::ActivatedFeatureInstanceData>& instance) override;
    Routine ShowProgressViewAndWait() override;

private:
    Ref<ui::UIViewManager> viewManager;
    Ref<runtime::IConfigGetter<liveops::hot_streak::HotStreakConfig>> configGetter;
};

} // namespace fizzmere::game
