#pragma once

#include "runtime/json/Encoder.h"
#include "runtime/json/TypeInfoCache.h"

#include <mutex>
#include <unordered_map>

namespace fizzmere::runtime {

/// Hands out the encoder of each declared type. Encoders live as long as the repository. Safe on any thread.
class EncoderRepository
{
public:
    /// Null for a number or character type that JSON does not carry. Ref<T> shares the encoder of T.
    const IEncoder* Get(const Type& type);

    /// Throws where Get gives null.
    const IEncoder& Require(const Type& type);

    TypeInfoCache& GetTypeInfoCache() { return typeInfoCache; }

private:
    std::unique_ptr<IEncoder> Make(const Type& type);

    TypeInfoCache typeInfoCache{*this};
    std::recursive_mutex lock;
    std::unordered_map<const Type*, std::unique_ptr<IEncoder>> encoders;
};

} // namespace fizzmere::runtime
