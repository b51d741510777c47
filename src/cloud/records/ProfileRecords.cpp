#include "cloud/records/ProfileRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterProfileRecords(TypeModule& module)
{
    AddRecord<AvatarDTO>(module, "AvatarDTO")
        .Json("type", &AvatarDTO::type)
        .Json("value", &AvatarDTO::value)
        .Json("features", &AvatarDTO::features);
    AddRecord<CreateOrUpdateProfileParameters>(module, "CreateOrUpdateProfileParameters")
        .Json("userName", &CreateOrUpdateProfileParameters::userName)
        .Json("avatar", &CreateOrUpdateProfileParameters::avatar)
        .Json("publicData", &CreateOrUpdateProfileParameters::publicData);
    AddRecord<ProfileDTO>(module, "ProfileDTO")
        .Json("_id", &ProfileDTO::id)
        .Json("userName", &ProfileDTO::userName)
        .Json("country", &ProfileDTO::country)
        .Json("publicData", &ProfileDTO::publicData)
        .Json("userId", &ProfileDTO::userId)
        .Json("deviceId", &ProfileDTO::deviceId)
        .Json("avatar", &ProfileDTO::avatar);
    AddRecord<ProfileResult>(module, "ProfileResult").Json("profile", &ProfileResult::profile);
    AddRecord<InboxGetResultSender>(module, "InboxGetResultSender")
        .Json("avatar", &InboxGetResultSender::avatar)
        .Json("userName", &InboxGetResultSender::userName);
    AddRecord<InboxGetResultProfileInbox>(module, "InboxGetResultProfileInbox")
        .Json("_id", &InboxGetResultProfileInbox::id)
        .Json("type", &InboxGetResultProfileInbox::type)
        .Json("sender", &InboxGetResultProfileInbox::sender);
    AddRecord<InboxGetResult>(module, "InboxGetResult").Json("profileInbox", &InboxGetResult::profileInbox);
    AddRecord<InboxUseItemParameters>(module, "InboxUseItemParameters")
        .Json("inboxItemId", &InboxUseItemParameters::inboxItemId);
}

} // namespace fizzmere::cloud
