#pragma once

#include "cloud/request/AuthenticationProvider.h"
#include "engine/net/HttpMessage.h"

#include <string>

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::runtime {
class IBuildProperties;
class IInstallId;
class IRandom;
class ISystemInfo;
} // namespace fizzmere::runtime

namespace fizzmere::cloud {

class IContextDecorator;
class IRequestMetaDataDecoratorRegistry;
class IServerInformation;

/// Makes the body and the signed headers of one attempt. Both use the current nonce, so make them in one step.
class RequestBuilder : public Object
{
public:
    struct Setup
    {
        std::string sharedGameSecret;
        Ref<runtime::ISystemInfo> systemInfo;
        Ref<runtime::IBuildProperties> buildProperties;
        Ref<runtime::IInstallId> installId;
        Ref<runtime::IRandom> random;
        Ref<IServerInformation> server;
        Ref<IAuthenticationProviderRepository> authentication;
        Ref<IContextDecorator> contextDecorator;
        Ref<IRequestMetaDataDecoratorRegistry> metaDataDecorators;
    };

    explicit RequestBuilder(Setup setup) : setup(std::move(setup)) {}

    /// Throws when a parameter or a context decoration repeats a member of the envelope.
    Ref<JsonMap> GetRequestBody(const Ref<JsonMap>& parameters, const std::string& endpoint) const;

    /// `postData` must be the very bytes that are sent.
    HttpHeaders GetHeaders(AuthenticationMode mode, const std::string& endpoint, const std::string& postData) const;

private:
    void AddContext(JsonMap& context, int cnonce) const;
    std::string SigningKey(AuthenticationMode mode) const;

    Setup setup;
};

} // namespace fizzmere::cloud
