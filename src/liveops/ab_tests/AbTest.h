#pragma once

#include "core/object/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere {
class JsonMap;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::cloud {
struct AbTestDTO;
}

namespace fizzmere::liveops::ab_tests {

/// One client test that the backend assigned to the player. Its id is its identity, compared exactly.
struct AbTest
{
    struct GroupData
    {
        std::string id;
        bool isControlGroup = false;

        /// What the group configures, for the listener to decode. Shared with the answer that brought it.
        Ref<JsonMap> metaData;
    };

    static AbTest FromDto(const cloud::AbTestDTO& dto);

    /// "VelmoraModules.AbTesting.Models.AbTest-id-" and the id.
    std::string ToString() const;

    /// The stored form: compact, or indented for error reports.
    std::string ToJson(bool indented = false) const;

    std::string id;
    std::string publishId;
    int definitionVersion = 0;

    /// The type id of the definition that the test was made for; it selects the listener.
    std::string definitionHash;
    GroupData group;
};

/// A test that the backend applies itself and reports in the metadata of its answers. Its test id is its identity.
struct AbServerTest
{
    std::string abTestGroupId;
    std::string publishId;
    std::string abTestId;

    // What the test concerns, when it concerns one of them.
    std::optional<std::string> assetBundle;
    std::optional<std::string> scheduledFeature;
    std::optional<std::string> config;

    /// The path of the endpoint whose answer delivered it.
    std::string endPointUrl;
};

void RegisterAbTestModels(TypeModule& module);

} // namespace fizzmere::liveops::ab_tests
