#pragma once

#include "core/json/JsonTree.h"

#include <string_view>
#include <vector>

namespace fizzmere {

/// The client A/B tests that the stand-in backend assigns to every device.
///
/// An entry is a test as "/game/v1/ab-tests/get" lists it ("_id", "publishId", "definitionVersion", "definitionName",
/// "group") with the "schema" of its definition, the text that the game makes of its metadata class, in place of a
/// "definitionHash". The stand-in hashes the version, the name and the schema itself, and gives a device the test only
/// when the device names that hash among its "supportedHashes".
class StandInAbTests
{
public:
    /// Throws an error that names `source` for an entry that cannot be served.
    void Add(const JsonMap& entry, std::string_view source);

    /// The entries of a schedule document's "abTests", when it has them.
    void Load(const JsonMap& document, std::string_view source);

    /// The answer to a request of the path: "tests" lists the supported ones, in the order they were added.
    Ref<JsonMap> Answer(const JsonMap& request) const;

    /// The hash of a definition, as 64 lower-case hexadecimal digits.
    static std::string DefinitionHash(int version, std::string_view name, std::string_view schema);

private:
    std::vector<Ref<JsonMap>> tests;
};

} // namespace fizzmere
