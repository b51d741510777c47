/*
 * Turns A/B test records from the cloud into the game's own model and registers the models with
 * their JSON keys, which ToJson relies on to write a test out.
 */
#include "liveops/ab_tests/AbTest.h"

#include "cloud/records/AbTestRecords.h"
#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonSerializer.h"

namespace fizzmere::liveops::ab_tests {

AbTest AbTest::FromDto(const cloud::AbTestDTO& dto)
{
    // A missing string becomes an empty one, so absent and empty look alike from here on.
    AbTest test{.id = dto.id.value_or(""),
                .publishId = dto.publishId.value_or(""),
                .definitionVersion = dto.definitionVersion,
                .definitionHash = dto.definitionHash.value_or("")};
    // Without a group in the record, test.group keeps its default value.
    if (dto.group)
        test.group = {dto.group->id.value_or(""), dto.group->control, dto.group->config};
    return test;
}

std::string AbTest::ToString() const
{
    // An id of 42 gives a string that ends in AbTest-id-42.
    return "VelmoraModules.AbTesting.Models.AbTest-id-" + id;
}

std::string AbTest::ToJson(bool indented) const
{
    return runtime::JsonSerializer::Encode(*this, indented);
}

void RegisterAbTestModels(TypeModule& module)
{
    const std::string prefix = "VelmoraModules.AbTesting.Models.";
    // The keys differ from the member names: control fills isControlGroup and config fills
    // metaData. Renaming a member leaves the JSON as it is, while changing a key breaks data
    // already written with it.
    module.Add<AbTest::GroupData>(prefix + "AbTest.GroupData")
        .Json("_id", &AbTest::GroupData::id)
        .Json("control", &AbTest::GroupData::isControlGroup)
        .Json("config", &AbTest::GroupData::metaData);
    module.Add<AbTest>(prefix + "AbTest")
        .Json("_id", &AbTest::id)
        .Json("publishId", &AbTest::publishId)
        .Json("definitionVersion", &AbTest::definitionVersion)
        .Json("definitionHash", &AbTest::definitionHash)
        .Json("group", &AbTest::group);
    // Here the test's id is under testId, not _id as in AbTest.
    module.Add<AbServerTest>(prefix + "AbServerTest")
        .Json("groupId", &AbServerTest::abTestGroupId)
        .Json("publishId", &AbServerTest::publishId)
        .Json("testId", &AbServerTest::abTestId)
        .Json("assetBundle", &AbServerTest::assetBundle)
        .Json("scheduledFeature", &AbServerTest::scheduledFeature)
        .Json("config", &AbServerTest::config)
        .Json("endPoint", &AbServerTest::endPointUrl);
}

} // namespace fizzmere::liveops::ab_tests
