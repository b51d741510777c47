#pragma once

#include "core/json/JsonTree.h"
#include "user_support/core/MessageMetaData.h"

namespace fizzmere::user_support {

/// The game's part of the facts that travel with every message to support.
class IClientMessageMetaDataProvider : public virtual Object
{
public:
    /// The local settings document, one table for each half.
    virtual void AddUserSettings(Ref<JsonMap>& privateSettings, Ref<JsonMap>& publicSettings) const = 0;
    virtual void AddCustomData(Ref<JsonMap>& customData) const = 0;
    virtual bool UserIsPaying() const = 0;
};

} // namespace fizzmere::user_support
