#include "cloud/records/UserRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterUserRecords(TypeModule& module)
{
    AddRecord<UserInformationDTO>(module, "UserInformationDTO")
        .Json("accessToken", &UserInformationDTO::accessToken)
        .Json("externalId", &UserInformationDTO::externalId)
        .Json("previousExternalId", &UserInformationDTO::previousExternalId)
        .Json("migrateFromExternalId", &UserInformationDTO::migrateFromExternalId)
        .Json("friendIds", &UserInformationDTO::friendIds)
        .Json("displayName", &UserInformationDTO::displayName)
        .Json("pushEnabled", &UserInformationDTO::pushEnabled)
        .Json("accountType", &UserInformationDTO::accountType);
    AddRecord<CreateOrUpdateUserParameters>(module, "CreateOrUpdateUserParameters")
        .Json("user", &CreateOrUpdateUserParameters::user);
    AddRecord<BasicCloudUserDTO>(module, "BasicCloudUserDTO")
        .Json("externalId", &BasicCloudUserDTO::externalId)
        .Json("_id", &BasicCloudUserDTO::id)
        .Json("displayName", &BasicCloudUserDTO::displayName)
        .Json("accountType", &BasicCloudUserDTO::accountType);
    AddRecord<CloudUserDTO>(module, "CloudUserDTO")
        .Base<BasicCloudUserDTO>()
        .Json("authSecret", &CloudUserDTO::authSecret)
        .Json("pushEnabled", &CloudUserDTO::pushEnabled);
    AddRecord<CreateOrUpdateUserResult>(module, "CreateOrUpdateUserResult")
        .Json("user", &CreateOrUpdateUserResult::user);
    AddRecord<UserDeleteParameters>(module, "UserDeleteParameters").Json("userId", &UserDeleteParameters::userId);
}

} // namespace fizzmere::cloud
