#pragma once

#include "ui/views/UIView.h"

#include <string>

// The notice that the backup dialogue shows once a restore is chosen, or when it failed.

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::user_support {

/// The notice after a restore is chosen, or after it failed.
class IBackupRestoreResultView : public virtual Object
{
public:
    Event<> Confirmed;

    virtual void Show(const std::string& title, const std::string& message) = 0;
    virtual void Close() = 0;
};

class BackupRestoreResultView : public ui::UIView, public IBackupRestoreResultView
{
public:
    void Show(const std::string& titleText, const std::string& messageText) override;
    void Close() override { UIView::Close(0); }

    static void Describe(TypeBuilder<BackupRestoreResultView>& type);

private:
    /// Only reports: whoever showed the notice decides what follows.
    void Confirm() { Confirmed.Raise(); }

    Weak<ui::UILabel> title;
    Weak<ui::UILabel> message;
};

} // namespace fizzmere::user_support
