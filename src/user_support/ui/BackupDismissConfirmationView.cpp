/*
 * Registers the confirmation question and its two answers. Each answer only raises its event, and
 * the view stays open until its owner calls Close.
 */
#include "user_support/ui/BackupDismissConfirmationView.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::user_support {

void BackupDismissConfirmationView::Describe(TypeBuilder<BackupDismissConfirmationView>& type)
{
    type.Name("UserSupport.BackupDismissConfirmationView")
        .Base<ui::UIView>()
        .Implements<IBackupDismissConfirmationView>()
        .Method("DismissBackup", &BackupDismissConfirmationView::DismissBackup)
        .Method("AbortDismissal", &BackupDismissConfirmationView::AbortDismissal);
}

} // namespace fizzmere::user_support
