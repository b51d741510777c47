/*
 * Keeps a list of A/B tests and answers a device with those whose definition hash it names. Load
 * checks the shape of a document and passes its entries to Add, which checks their fields and
 * replaces the schema by a hash of version, name and schema. Answer compares these stored hashes
 * with the request's, so both sides must build the hash in the same way.
 */
#include "tests/support/StandInAbTests.h"

#include "core/Error.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <algorithm>

namespace fizzmere {

void StandInAbTests::Add(const JsonMap& entry, std::string_view source)
{
    const auto isText = [&](std::string_view key) { return entry.Find(key) && entry.Get(key).TryGet<std::string>(); };
    const std::optional<std::int64_t> version =
        entry.Find("definitionVersion") ? AsJsonInteger(entry.Get("definitionVersion")) : std::nullopt;
    if (!isText("_id") || !isText("definitionName") || !isText("schema") || !version || !entry.GetMap("group"))
        throw Error(ErrorKind::Format, fmt::format("{}: a test needs an \"_id\", a \"definitionVersion\", a "
                                                   "\"definitionName\", a \"schema\" and a \"group\"",
                                                   source));

    // A deep copy, so changing it leaves the caller's entry as it was; the hash below still reads
    // the schema from that entry, after the copy has lost it.
    const Ref<JsonMap> test = AsJsonMap(DeepCopyJson(entry.ShallowCopy()));
    test->Remove("schema");
    test->Set("definitionHash",
              DefinitionHash(static_cast<int>(*version), entry.GetString("definitionName"), entry.GetString("schema")));
    tests.push_back(test);
}

void StandInAbTests::Load(const JsonMap& document, std::string_view source)
{
    const Any* listed = document.Find("abTests");
    if (!listed)
        return;
    const Ref<JsonList> entries = AsJsonList(*listed);
    if (!entries)
        throw Error(ErrorKind::Format, fmt::format("{}: \"abTests\" is a list", source));
    std::size_t index = 0;
    for (const Any& entry : *entries)
    {
        // Counts from 0, so an error in the first entry names "A/B test 0" after the source.
        const std::string where = fmt::format("{}, A/B test {}", source, index++);
        if (!AsJsonMap(entry))
            throw Error(ErrorKind::Format, where + ": a test is a JSON object");
        Add(*AsJsonMap(entry), where);
    }
}

Ref<JsonMap> StandInAbTests::Answer(const JsonMap& request) const
{
    std::vector<std::string> supported;
    if (const Ref<JsonList> hashes = request.GetList("supportedHashes"))
    {
        for (const Any& hash : *hashes)
        {
            // Values that are no text are passed over, and without a list nothing is supported,
            // which gives an empty "tests".
            if (const auto* text = hash.TryGet<std::string>())
                supported.push_back(*text);
        }
    }

    const auto listed = New<JsonList>();
    for (const Ref<JsonMap>& test : tests)
    {
        if (std::ranges::find(supported, test->GetString("definitionHash")) != supported.end())
            listed->Add(DeepCopyJson(test));
    }
    return JsonMap::Of({{"tests", listed}});
}

std::string StandInAbTests::DefinitionHash(int version, std::string_view name, std::string_view schema)
{
    // The parts are joined without a separator: version 2, name "Shop" and schema "{}" are hashed
    // as "2Shop{}".
    const std::string text = fmt::format("{}{}{}", version, name, schema);
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    for (const unsigned char byte : digest)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

} // namespace fizzmere
