/*
 * Fills the two labels of a notice that serves both a restore about to happen and one that failed.
 * Texts arrive already translated, and an empty message simply blanks its label.
 */
#include "user_support/ui/BackupRestoreResultView.h"

#include "core/types/TypeBuilder.h"
#include "ui/text/UILabel.h"

namespace fizzmere::user_support {

void BackupRestoreResultView::Show(const std::string& titleText, const std::string& messageText)
{
    title->SetText(titleText);
    message->SetText(messageText);
}

void BackupRestoreResultView::Describe(TypeBuilder<BackupRestoreResultView>& type)
{
    type.Name("UserSupport.BackupRestoreResultView")
        .Base<ui::UIView>()
        .Implements<IBackupRestoreResultView>()
        .Field("title", &BackupRestoreResultView::title)
        .Field("message", &BackupRestoreResultView::message)
        .Method("Confirm", &BackupRestoreResultView::Confirm);
}

} // namespace fizzmere::user_support
