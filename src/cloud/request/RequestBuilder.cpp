#include "cloud/request/RequestBuilder.h"

#include "cloud/request/PersistedStateHandler.h"
#include "cloud/request/RequestDecorators.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/json/JsonTree.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "core/text/Unicode.h"
#include "runtime/install/InstallId.h"
#include "runtime/random/IRandom.h"
#include "runtime/store_launcher/BuildProperties.h"
#include "runtime/system_info/SystemInfo.h"
#include "runtime/tools/Md5Utilities.h"

#include <limits>

namespace fizzmere::cloud {

namespace {

/// Counted in UTF-16 units; the second half gets the odd one.
std::pair<std::string, std::string> HalvesOf(std::string_view secret)
{
    const std::u16string units = ToUtf16(secret);
    const std::size_t middle = units.size() / 2;
    return {ToUtf8(units.substr(0, middle)), ToUtf8(units.substr(middle))};
}

/// Shows the server which build is calling.
std::string AppSignature(const runtime::ISystemInfo& system, int cnonce)
{
    return ToLower(runtime::Md5Utilities::CreateMd5(
        ToLower(system.GetSignature() + system.GetDeviceId() + std::to_string(cnonce))));
}

} // namespace

Ref<JsonMap> RequestBuilder::GetRequestBody(const Ref<JsonMap>& parameters, const std::string& endpoint) const
{
    const Ref<JsonMap> body = parameters->ShallowCopy();
    const int cnonce = setup.random->Range(0, std::numeric_limits<int>::max());
    body->Add("nonceSession", setup.server->GetNonceSession());
    body->Add("nonceValue", setup.server->GetNonceValue());
    body->Add("cnonce", cnonce);

    const Ref<JsonMap> ownContext = parameters->GetMap("context");
    const Ref<JsonMap> context = ownContext ? ownContext->ShallowCopy() : New<JsonMap>();
    AddContext(*context, cnonce);
    body->Set("context", context);

    for (const auto& decorator : setup.metaDataDecorators->GetProviders(endpoint))
        body->Set(decorator->GetMetaDataKey(), decorator->GetMetaDataValue(endpoint));
    return body;
}

void RequestBuilder::AddContext(JsonMap& context, int cnonce) const
{
    const runtime::ISystemInfo& system = *setup.systemInfo;
    context.Add("packageName", system.GetPackageName());
    context.Add("versionCode", TryParse<int>(system.GetVersionCode()).value_or(0));
    context.Add("versionName", system.GetVersionName());
    context.Add("deviceUid", system.GetDeviceId());
    context.Add("signature", AppSignature(system, cnonce));
    context.Add("buildId", setup.buildProperties->GetBuildId());
    context.Add("installId", setup.installId->Get());

    const Ref<JsonMap> decorations = setup.contextDecorator->GetContextDecorationData();
    for (const auto& [key, value] : *decorations)
        context.Add(key, value);
}

HttpHeaders RequestBuilder::GetHeaders(AuthenticationMode mode, const std::string& endpoint,
                                       const std::string& postData) const
{
    HttpHeaders headers{{"Content-Type", "application/json"}};
    if (mode != AuthenticationMode::None)
        headers.Add("x-cloud-signature", ToHex(HmacSha256(SigningKey(mode), endpoint + postData)));
    return headers;
}

std::string RequestBuilder::SigningKey(AuthenticationMode mode) const
{
    const auto [partyStart, partyEnd] =
        HalvesOf(setup.authentication->GetAuthenticationProvider(mode)->GetSecretPart());
    const auto [gameStart, gameEnd] = HalvesOf(setup.sharedGameSecret);
    return partyStart + gameStart + setup.server->GetNonceValue() + partyEnd + gameEnd;
}

} // namespace fizzmere::cloud
