/*
 * Shows two summaries side by side through one renderer type, and passes the player's choice on as
 * events. The view decides nothing about the backup itself.
 */
#include "user_support/ui/BackupDialogueView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"
#include "user_support/ui/BackupDetailsRenderer.h"

namespace fizzmere::user_support {

void BackupDialogueView::ShowBackupDetails(const std::optional<BackupSummary>& current,
                                           const std::optional<BackupSummary>& backedUp, const std::string& date)
{
    // Each instantiator supplies its own renderer instance, so the two columns don't share labels.
    currentUserSettingsInstanciator->GetInstance<BackupDetailsRenderer>()->Render(L::Get("Current"), current);
    backedUpUserSettingsInstantiator->GetInstance<BackupDetailsRenderer>()->Render(L::Get("Cloud"), backedUp);
    // An empty date leaves just the translated prefix on the label.
    backupDateLabel->SetText(L::Get("Backed up: ") + date);
}

void BackupDialogueView::Applied()
{
    // Apply is raised before the view closes itself. Dismissed, in contrast, only raises its event
    // and leaves the closing to the subscriber.
    Apply.Raise();
    Close();
}

void BackupDialogueView::Describe(TypeBuilder<BackupDialogueView>& type)
{
    type.Name("UserSupport.BackupDialogueView")
        .Base<ui::UIView>()
        .Implements<IBackupDialogueView>()
        .Field("currentUserSettingsInstanciator", &BackupDialogueView::currentUserSettingsInstanciator)
        .Field("backedUpUserSettingsInstantiator", &BackupDialogueView::backedUpUserSettingsInstantiator)
        .Field("backupDateLabel", &BackupDialogueView::backupDateLabel)
        .Method("Applied", &BackupDialogueView::Applied)
        .Method("Dismissed", &BackupDialogueView::Dismissed);
}

} // namespace fizzmere::user_support
