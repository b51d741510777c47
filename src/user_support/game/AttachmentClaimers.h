#pragma once

#include "core/OrderedMap.h"
#include "core/routine/Routine.h"
#include "player_state/inventory/ItemAmount.h"
#include "user_support/core/Conversations.h"

#include <functional>
#include <string>
#include <vector>

// Grants the player the items that support attaches to its messages.

namespace fizzmere {
class TypeModule;
} // namespace fizzmere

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

class AttachmentClaimerRegistry : public IAttachmentClaimerRegistry
{
public:
    void RegisterClaimer(Ref<IAttachmentClaimer> claimer, Ref<IAttachmentDataProvider> provider) override;
    std::vector<AttachmentClaimerAssignment>
    AssignAttachmentsToClaimers(const std::vector<player_state::ItemAmount>& items) const override;

private:
    static std::vector<player_state::ItemAmount>
    GetSupportedAttachments(const std::vector<player_state::ItemAmount>& items,
                            const IAttachmentDataProvider& provider);

    /// In registration order.
    std::vector<std::pair<Ref<IAttachmentClaimer>, Ref<IAttachmentDataProvider>>> claimers;
};

/// The claimer that the listener calls: it runs the registered claimers one after the other.
class AttachmentClaimer : public IAttachmentClaimer
{
public:
    explicit AttachmentClaimer(Ref<IAttachmentClaimerRegistry> claimerRegistry)
        : claimerRegistry(std::move(claimerRegistry))
    {}

    Routine ClaimAttachments(std::vector<player_state::ItemAmount> attachments) override;

private:
    Ref<IAttachmentClaimerRegistry> claimerRegistry;
};

class AttachmentsListener : public IAttachmentsListener
{
public:
    AttachmentsListener(Ref<player_state::IUserSettings> userSettings, Ref<IAttachmentClaimer> attachmentClaimer);

    /// Runs the claim on the fiber pool.
    void AttachmentClaimed(std::vector<AttachmentItem> items,
                           std::function<void()> claimedCelebrationCompleteCallback) override;

    /// Makes the player a paying user and saves at once, since the claim reaches the backend straight away.
    void AdsOffClaimed() override;

private:
    Routine DoShowCelebration(std::vector<player_state::ItemAmount> items, std::function<void()> callback);

    Ref<player_state::IUserSettings> userSettings;
    Ref<IAttachmentClaimer> attachmentClaimer;
};

/// Celebrates the items with the reward view and puts them into the inventory once it has closed.
class InventoryItemAttachmentClaimer : public IAttachmentClaimer
{
public:
    InventoryItemAttachmentClaimer(Ref<player_state::IInventoryManager> inventoryManager,
                                   Ref<player_state::IUserSettings> userSettings);

    /// An amount below 0 is skipped with a warning, since the inventory refuses it; with nothing left, nothing is
    /// shown.
    Routine ClaimAttachments(std::vector<player_state::ItemAmount> attachments) override;

private:
    Ref<player_state::IInventoryManager> inventoryManager;
    Ref<player_state::IUserSettings> userSettings;
};

/// Completes the main levels after the farthest completed one, as many as each item's amount, but never past the
/// last level of the main database.
class LevelProgressAttachmentClaimer : public IAttachmentClaimer
{
public:
    static constexpr int starsInSkippedLevels = 3;
    static constexpr int pointsInSkippedLevels = 1000;

    LevelProgressAttachmentClaimer(Ref<level::IMainProgression> mainProgression,
                                   Ref<accounts::CloudSynchronizationHandler> cloudSynchronizationHandler);

    Routine ClaimAttachments(std::vector<player_state::ItemAmount> attachments) override;

private:
    /// Completes the levels after the farthest completed one, and gives the index that the map is to focus.
    int UpdateDatabaseProgress(int farthestCompleted, int progressAmount);
    void SaveAndSync();
    static void UpdateMap(int farthestCompletedIndex);

    Ref<level::IMainProgression> mainProgression;
    Ref<accounts::CloudSynchronizationHandler> cloudSynchronizationHandler;
};

void RegisterAttachmentClaimerTypes(TypeModule& module);

} // namespace fizzmere::user_support
