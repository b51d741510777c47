#pragma once

#include "user_support/core/Conversations.h"

#include <optional>
#include <string>
#include <vector>

// The gifts that support agents may attach, as the game offers them.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::user_support {

/// "number", "boolean" or "time": the form in which the agents' tools read AttachmentData::Type.
std::string DisplayTypeName(AttachmentData::DisplayType type);

/// The display groups of the game's attachments.
struct UserSupportAttachmentGroups
{
    static constexpr int MainGroup = 1;
    static constexpr const char* MAIN_GROUP_NAME = "Main";
    static constexpr int OtherGroup = 0;
    static constexpr const char* OTHER_GROUP_NAME = "Other";
};

/// The attachment kinds that one claimer understands.
class IAttachmentDataProvider : public virtual Object
{
public:
    virtual std::vector<AttachmentData> GetAttachmentData() const = 0;
};

/// The inventory's items, claimed by the inventory claimer.
class InventoryItemAttachments : public IAttachmentDataProvider
{
public:
    std::vector<AttachmentData> GetAttachmentData() const override;
};

/// "level_progress", a jump of the farthest completed main level.
class LevelProgressAttachment : public IAttachmentDataProvider
{
public:
    std::vector<AttachmentData> GetAttachmentData() const override;
};

/// Every kind that the game's claimers understand, inventory items first.
class SupportedAttachments : public ISupportedAttachments
{
public:
    std::vector<std::string> GetSupportedAttachments() override;
    /// Asks every provider anew.
    const std::vector<AttachmentData>& GetAttachmentData() override;

private:
    std::vector<AttachmentData> attachmentData;
};

void RegisterAttachmentDataTypes(TypeModule& module);

} // namespace fizzmere::user_support
