/*
 * Ties the members of the A/B test structs to their JSON keys, in one chained registration per
 * struct. Two request and answer pairs are covered, one for a player's tests and one for
 * information about tests by id. Nested records are registered ahead of those that hold them.
 */
#include "cloud/records/AbTestRecords.h"

#include "cloud/records/RecordRegistration.h"

namespace fizzmere::cloud {

void RegisterAbTestRecords(TypeModule& module)
{
    // Each key string is the wire name and stands apart from the C++ member, so renaming a member
    // leaves the JSON as it was, while changing the string changes the format.
    AddRecord<AbTestsGetParameters>(module, "AbTestsGetParameters")
        .Json("running", &AbTestsGetParameters::running)
        .Json("supportedHashes", &AbTestsGetParameters::supportedHashes)
        .Json("targetingParameters", &AbTestsGetParameters::targetingParameters);
    // The member id travels as "_id" in this record and in both test records below.
    AddRecord<AbTestGroupDTO>(module, "AbTestGroupDTO")
        .Json("_id", &AbTestGroupDTO::id)
        .Json("control", &AbTestGroupDTO::control)
        .Json("config", &AbTestGroupDTO::config)
        .Json("name", &AbTestGroupDTO::name);
    AddRecord<AbTestDTO>(module, "AbTestDTO")
        .Json("_id", &AbTestDTO::id)
        .Json("publishId", &AbTestDTO::publishId)
        .Json("definitionVersion", &AbTestDTO::definitionVersion)
        .Json("definitionHash", &AbTestDTO::definitionHash)
        .Json("definitionName", &AbTestDTO::definitionName)
        .Json("group", &AbTestDTO::group);
    AddRecord<AbTestsGetResult>(module, "AbTestsGetResult").Json("tests", &AbTestsGetResult::tests);
    AddRecord<AbTestsGetInfoParameters>(module, "AbTestsGetInfoParameters")
        .Json("ids", &AbTestsGetInfoParameters::ids)
        .Json("fields", &AbTestsGetInfoParameters::fields);
    // Has the keys of AbTestDTO except the last: "groups" carries a list where that record has a
    // single "group".
    AddRecord<AbTestInfoDTO>(module, "AbTestInfoDTO")
        .Json("_id", &AbTestInfoDTO::id)
        .Json("publishId", &AbTestInfoDTO::publishId)
        .Json("definitionVersion", &AbTestInfoDTO::definitionVersion)
        .Json("definitionHash", &AbTestInfoDTO::definitionHash)
        .Json("definitionName", &AbTestInfoDTO::definitionName)
        .Json("groups", &AbTestInfoDTO::groups);
    AddRecord<AbTestsInfoResult>(module, "AbTestsInfoResult").Json("tests", &AbTestsInfoResult::tests);
}

} // namespace fizzmere::cloud
