#pragma once

#include "core/object/Ref.h"

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::user_support {

/// The table that tells the agent who and where the player is, sent with every message the player writes.
class IMessageMetaData : public virtual Object
{
public:
    /// Built anew at each call, at the moment of sending.
    virtual Ref<JsonMap> CreateMetaData() = 0;
};

} // namespace fizzmere::user_support
