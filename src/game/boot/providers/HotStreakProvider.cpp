/*
 * Reads the streak's configuration afresh on each call, words the reminder from the time left, and
 * shows the progress view in a routine that lasts until that view has closed.
 */
#include "game/boot/providers/HotStreakProvider.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "popups/rewards/FZMHotStreakProgressView.h"
#include "ui/views/UIViewManager.h"

#include <cmath>

namespace fizzmere::game {

HotStreakProvider::HotStreakProvider(Ref<ui::UIViewManager> viewManager,
                                     Ref<runtime::IConfigGetter<liveops::hot_streak::HotStreakConfig>> configGetter)
    : viewManager(std::move(viewManager)), configGetter(std::move(configGetter))
{}

runtime::ConfigSection<liveops::hot_streak::HotStreakConfig> HotStreakProvider::Config() const
{
    return configGetter->Get();
}

std::string HotStreakProvider::GetTextForNotification(TimeSpan timeLeft,
                                                      const Ref<liveops::ActivatedFeatureInstanceData>&)
{
    // The whole hours, so that a warning a day ahead does not read "0 hours".
    const auto hours = static_cast<std::int64_t>(std::floor(timeLeft.TotalHours()));
    // With 1 day and 90 minutes left, TotalHours is 25.5 and the text says 25. The English
    // sentence, with {0} still in it, is what gets looked up, so the number is filled in after the
    // localisation.
    return Format(L::Get("Only {0} hours left till Hot Streaks fizzles out!"), hours);
}

Routine HotStreakProvider::ShowProgressViewAndWait()
{
    co_yield viewManager->ShowView<popups::FZMHotStreakProgressView>()->WaitForClose();
}

} // namespace fizzmere::game
