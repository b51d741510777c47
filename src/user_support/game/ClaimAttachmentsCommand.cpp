/*
 * Offers a console command that hands a fixed set of four rewards to the attachments listener, so
 * that claiming can be tried without a real message from support.
 */
#include "user_support/game/ClaimAttachmentsCommand.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::user_support {

void ClaimAttachmentsCommand::ClaimAttachments()
{
    // The strong reference keeps the listener alive for the whole call.
    const Ref<IAttachmentsListener> listener = attachmentsListener.Lock();
    if (!listener)
    {
        Log("The support services are not built yet");
        return;
    }
    listener->AttachmentClaimed({{"Coin", 200}, {"BoosterRocket", 2}, {"TicketSilver", 2}, {"UnlimitedLives", 3600}},
                                [] {});
}

void ClaimAttachmentsCommand::Describe(TypeBuilder<ClaimAttachmentsCommand>& type)
{
    type.Name("VelmoraModules.UserSupport.ClaimAttachmentsCommand")
        .StaticHolder()
        .Method("ClaimAttachments", &ClaimAttachments,
                runtime::ConsoleCommand{"UserSupport", "ClaimAttachmentsCommand", ""});
}

} // namespace fizzmere::user_support
