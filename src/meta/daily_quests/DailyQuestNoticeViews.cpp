/*
 * Holds the daily quest's small notice popups: unlocked, welcome, missed days, locked and
 * completed. Those with a text fill it once, while loading, through a static function that builds
 * it from a number. Closing the unlocked notice leads on to the daily quest view, while the others
 * open nothing from here.
 */
#include "meta/daily_quests/DailyQuestNoticeViews.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/daily_quests/DailyQuestConfig.h"
#include "meta/daily_quests/DailyQuestView.h"
#include "runtime/configuration/ConfigGetter.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

void DailyQuestUnlockedView::Describe(TypeBuilder<DailyQuestUnlockedView>& type)
{
    type.Name("DailyQuestUnlockedView").Base<UIView>().Method("Dismiss", &DailyQuestUnlockedView::Dismiss);
}

void DailyQuestUnlockedView::Dismiss()
{
    // A second tap during the closing animation would otherwise open the quest view twice.
    if (IsClosing())
        return;
    Close(0);
    ui::UIViewManager::Instance()->ShowView<DailyQuestView>({Any(true)});
}

void DailyQuestWelcomeView::Describe(TypeBuilder<DailyQuestWelcomeView>& type)
{
    type.Name("DailyQuestWelcomeView").Base<UIView>().Method("DismissClicked", &DailyQuestWelcomeView::DismissClicked);
}

void DailyQuestInfoDaysView::Describe(TypeBuilder<DailyQuestInfoDaysView>& type)
{
    type.Name("DailyQuestInfoDaysView")
        .Base<UIView>()
        .Field("message", &DailyQuestInfoDaysView::message)
        .Method("DismissClicked", &DailyQuestInfoDaysView::DismissClicked);
}

// The number chooses the sentence: 1 gives "You missed 1 daily quest!", 3 gives "You missed 3
// daily quests!", and 0 takes the singular form too. The sentence is looked up with its {0} still
// in place and filled in afterwards, so the literals here have to match the localization keys.
std::string DailyQuestInfoDaysView::MessageFor(int missed)
{
    return Format(L::Get(missed < 2 ? "You missed {0} daily quest!" : "You missed {0} daily quests!"), missed);
}

void DailyQuestInfoDaysView::ViewLoad(const ui::ViewParameters&)
{
    // The count is the view's first parameter; 0 stands in when it isn't given.
    if (message)
        message->SetText(MessageFor(Parameter(0).GetOr(0)));
}

void DailyQuestLockedView::Describe(TypeBuilder<DailyQuestLockedView>& type)
{
    type.Name("DailyQuestLockedView")
        .Base<UIView>()
        .Field("description", &DailyQuestLockedView::description)
        .Method("Dismiss", &DailyQuestLockedView::Dismiss);
}

// Translates before inserting the level, so one key serves every level.
std::string DailyQuestLockedView::DescriptionFor(int levelRequired)
{
    return Format(L::Get("Daily Quests are locked until level {0}"), levelRequired);
}

void DailyQuestLockedView::ViewLoad(const ui::ViewParameters&)
{
    // The level is read from the configuration on each load rather than passed in by the opener,
    // so the text follows the configured requirement.
    const auto config = foundation::ManagerRepository::Get<runtime::IConfigurationGetterFactory>()
                            ->GetConfiguration<DailyQuestConfig>()
                            ->Get();
    if (description)
        description->SetText(DescriptionFor(config->levelRequiredForDailyQuests));
}

void DailyQuestCompletedView::Describe(TypeBuilder<DailyQuestCompletedView>& type)
{
    type.Name("DailyQuestCompletedView").Base<UIView>().Method("CloseClicked", &DailyQuestCompletedView::CloseClicked);
}

} // namespace fizzmere::meta
