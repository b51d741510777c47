#pragma once

#include "ui/views/UIView.h"

#include <vector>

// The warning to players still signed in through the old Facebook link, and the conditions for showing it.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts {

class IShouldRunCondition : public virtual Object
{
public:
    virtual bool ShouldRun() = 0;
};

/// True on its first question in a run, whatever the answer is used for, and never again.
class AlreadySeenInSessionShouldRunCondition : public IShouldRunCondition
{
public:
    bool ShouldRun() override { return !std::exchange(alreadySeenFlag, true); }

private:
    bool alreadySeenFlag = false;
};

/// Every condition, in the order of registration; the first no ends the questions.
class ShouldRunConditionComposite : public IShouldRunCondition
{
public:
    bool ShouldRun() override;

    /// Once each.
    void RegisterCondition(Ref<IShouldRunCondition> condition);

private:
    std::vector<Ref<IShouldRunCondition>> shouldRunConditions;
};

/// Warns a player who is still signed in with the old Facebook link, and offers to change the account.
class FacebookExpiringWarningView : public ui::UIView
{
public:
    Event<> CloseClickedEvent;
    Event<> ChangeAccountClickedEvent;

    /// Ends once a button was pressed or the view was closed.
    Routine Initialize();

    static void Describe(TypeBuilder<FacebookExpiringWarningView>& type);

private:
    void ViewLoad(const ui::ViewParameters&) override { closeView = false; }
    void OnCloseClicked();
    void OnChangeAccountClicked();

    bool closeView = false;
};

/// Registers "FacebookExpiringWarning", which shows the warning once a run while the account is detached.
foundation::SystemBuilder FacebookExpiringWarningSystemComposer();

} // namespace fizzmere::accounts
