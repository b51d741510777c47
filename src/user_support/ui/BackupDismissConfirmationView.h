#pragma once

#include "ui/views/UIView.h"

// The question that the backup dialogue asks before a backup is declined.

namespace fizzmere::user_support {

/// Asks whether a backup is really to be declined.
class IBackupDismissConfirmationView : public virtual Object
{
public:
    Event<> Confirmed;
    Event<> Dismissed;

    virtual void Close() = 0;
};

class BackupDismissConfirmationView : public ui::UIView, public IBackupDismissConfirmationView
{
public:
    void Close() override { UIView::Close(0); }

    static void Describe(TypeBuilder<BackupDismissConfirmationView>& type);

private:
    void DismissBackup() { Confirmed.Raise(); }
    void AbortDismissal() { Dismissed.Raise(); }
};

} // namespace fizzmere::user_support
