#pragma once

#include "core/object/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::user_support {

/// What a support agent may attach to a message: its name on the wire, how the agents' tools show it and its limit.
struct AttachmentData
{
    /// How the tools show an attachment's amount.
    enum class DisplayType
    {
        number = 0,
        boolean = 1,
        time = 2,
    };

    AttachmentData() : MaxAmount(500) {}

    /// Fills TypeValue from Type, which is not written itself.
    void PreSerialize();
    void PostDeserialize() {}

    /// Equals the item id for item attachments.
    std::optional<std::string> GameEnum;
    std::optional<std::string> Name;
    std::optional<std::string> Description;
    int DisplayGroup = 0;
    std::optional<std::string> DisplayGroupName;
    int MaxAmount;
    DisplayType Type = DisplayType::number;
    std::optional<std::string> TypeValue;
};

/// "number", "boolean" or "time".
std::string DisplayTypeName(AttachmentData::DisplayType type);

/// The display groups of the game's attachments.
struct UserSupportAttachmentGroups
{
    static constexpr int MainGroup = 1;
    static constexpr const char* MAIN_GROUP_NAME = "Main";
    static constexpr int OtherGroup = 0;
    static constexpr const char* OTHER_GROUP_NAME = "Other";
};

/// The attachment kinds that a client accepts.
class ISupportedAttachments : public virtual Object
{
public:
    /// A new list of every definition's GameEnum, in list order.
    virtual std::vector<std::string> GetSupportedAttachments() const = 0;
    virtual std::vector<AttachmentData> GetAttachmentData() const = 0;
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
    std::vector<std::string> GetSupportedAttachments() const override;
    std::vector<AttachmentData> GetAttachmentData() const override;
};

void RegisterAttachmentDataTypes(TypeModule& module);

} // namespace fizzmere::user_support
