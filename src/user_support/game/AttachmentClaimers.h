#pragma once

#include "core/OrderedMap.h"
#include "core/routine/Routine.h"
#include "player_state/inventory/ItemAmount.h"

#include <functional>
#include <string>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts {
class CloudSynchronizationHandler;
}

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::player_state {
class IInventoryManager;
class IUserSettings;
} // namespace fizzmere::player_state

namespace fizzmere::user_support {

class IAttachmentDataProvider;

/// One claimed attachment as the game receives it: the attachment's name and its amount.
struct AttachmentItem
{
    std::string ItemId;
    int Amount = 0;
};

/// The game's receiver of claimed support attachments.
class IAttachmentsListener : public virtual Object
{
public:
    /// Grants and presents the items, then calls the callback, also for an empty list.
    virtual void AttachmentClaimed(std::vector<AttachmentItem> items,
                                   std::function<void()> claimedCelebrationCompleteCallback) = 0;

    /// Switches ads off for the player.
    virtual void AdsOffClaimed() = 0;
};

class IAttachmentClaimer : public virtual Object
{
public:
    virtual Routine ClaimAttachments(std::vector<player_state::ItemAmount> attachments) = 0;
};

/// The items one claimer is to grant.
struct AttachmentClaimerAssignment
{
    Ref<IAttachmentClaimer> Claimer;
    std::vector<player_state::ItemAmount> Attachments;
};

/// Routes each claimed item to the claimers whose providers name it.
class IAttachmentClaimerRegistry : public virtual Object
{
public:
    /// A claimer can be registered once.
    virtual void RegisterClaimer(Ref<IAttachmentClaimer> claimer, Ref<IAttachmentDataProvider> provider) = 0;

    /// In registration order; an item that no provider names is dropped.
    virtual std::vector<AttachmentClaimerAssignment>
    AssignAttachmentsToClaimers(const std::vector<player_state::ItemAmount>& items) const = 0;
};

void RegisterAttachmentClaimerTypes(TypeModule& module);

} // namespace fizzmere::user_support
