#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::meta {

/// Announces that the daily quests have opened. Its button closes it and opens the quest path, which on closing leads
/// on to the next main level. Closes with 0.
class DailyQuestUnlockedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<DailyQuestUnlockedView>& type);

    void Dismiss();
};

/// Greets the player before the first quests of a challenge are handed over. Closes with 0.
class DailyQuestWelcomeView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<DailyQuestWelcomeView>& type);

    void DismissClicked() { Close(0); }
};

/// Tells how many quests were lost to days away. Its parameter is that number. Closes with 0.
class DailyQuestInfoDaysView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<DailyQuestInfoDaysView>& type);

    /// Singular up to one quest, so also for none.
    static std::string MessageFor(int missed);

    void DismissClicked() { Close(0); }

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;

    Weak<ui::UILabel> message;
};

/// Names the level from which the daily quests open. Closes with 0.
class DailyQuestLockedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<DailyQuestLockedView>& type);

    static std::string DescriptionFor(int levelRequired);

    void Dismiss() { Close(0); }

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;

    Weak<ui::UILabel> description;
};

/// Celebrates a won quest level, before the path shows its prize. Closes with 0.
class DailyQuestCompletedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<DailyQuestCompletedView>& type);

    void CloseClicked() { Close(0); }
};

} // namespace fizzmere::meta
