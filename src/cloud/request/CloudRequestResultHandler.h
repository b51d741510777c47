#pragma once

#include "core/object/Event.h"

#include <string>

// Hands on what every answer of the game web service carries beside its result: the nonce, metadata and time.

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::runtime {
class IVelmoraDateTime;
}

namespace fizzmere::cloud {

class ICloudResponse;
class PersistedStateHandler;
struct CloudResponseObject;

class ICloudResponseEvents : public virtual Object
{
public:
    /// With the endpoint whose answer carried it.
    Event<const Ref<JsonMap>&, const std::string&> MetaDataReceived;

    /// In Unix seconds.
    Event<int> ServerTimeUpdated;
};

/// Takes from every answer what is not meant for the caller: the nonce, the metadata and the server's time.
class CloudRequestResultHandler : public ICloudResponseEvents
{
public:
    CloudRequestResultHandler(Ref<PersistedStateHandler> state, Ref<runtime::IVelmoraDateTime> clock);

    void HandleResponse(const ICloudResponse& response, const std::string& endpoint);

private:
    void HandleEnvelope(const CloudResponseObject& envelope, const std::string& endpoint);

    Ref<PersistedStateHandler> state;
    Ref<runtime::IVelmoraDateTime> clock;
};

} // namespace fizzmere::cloud
