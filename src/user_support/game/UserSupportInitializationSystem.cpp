/*
 * Builds the game's support services from the settings, the inventory and the level progress, and
 * publishes them under their interfaces. The services share the same settings object, and one
 * claimer registry links the published registry with the listener that hands out attachments.
 */
#include "user_support/game/UserSupportInitializationSystem.h"

#include "foundation/boot/SystemBuilder.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/IUserSettings.h"
#include "user_support/game/AttachmentClaimers.h"
#include "user_support/game/AttachmentData.h"
#include "user_support/game/BackupRestore.h"
#include "user_support/game/ClaimAttachmentsCommand.h"
#include "user_support/game/MessageMetaData.h"

namespace fizzmere::user_support {

foundation::SystemBuilder UserSupportInitializationSystemBuilder()
{
    return [](Ref<player_state::IUserSettings> userSettings, Ref<player_state::IInventoryManager> inventoryManager,
              Ref<level::IMainProgression> mainProgression) {
        const auto backupDetails = New<UserSupportBackupSummaryProvider>(userSettings, inventoryManager);
        const auto metaData = New<ClientMessageMetaDataProvider>(userSettings, mainProgression);
        const auto inventoryAttachments = New<InventoryItemAttachments>();
        const auto supportedAttachments = New<SupportedAttachments>();
        const auto restorer = New<UserSettingsBackupRestorer>(userSettings);
        const auto inventoryClaimer = New<InventoryItemAttachmentClaimer>(inventoryManager, userSettings);
        const auto registry = New<AttachmentClaimerRegistry>();
        // Ties the inventory claimer to the attachments it handles.
        registry->RegisterClaimer(inventoryClaimer, inventoryAttachments);
        // The listener's claimer holds the same registry that is published below, so claimers
        // registered later reach it as well.
        const auto listener = New<AttachmentsListener>(userSettings, New<AttachmentClaimer>(registry));
        // The command reads its listener from a static member, so it has to be set here by hand.
        ClaimAttachmentsCommand::attachmentsListener = listener;
        // Interfaces and objects pair up by position; keep both lists in the same order.
        return foundation::Publish<IUserSupportBackupDetailsProvider, IAttachmentsListener,
                                   IClientMessageMetaDataProvider, ISupportedAttachments, IUserSupportBackupRestorer,
                                   IAttachmentClaimerRegistry>(backupDetails, listener, metaData, supportedAttachments,
                                                               restorer, registry);
    };
}

} // namespace fizzmere::user_support
