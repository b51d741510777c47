/*
 * Finds the encoder of a type among the shared value encoders first, and otherwise builds one on
 * first use and keeps it. Container encoders hold references to the encoders of their elements, so
 * building one asks the repository for the others in turn. Entries are never removed, which keeps
 * those references valid.
 */
#include "runtime/json/EncoderRepository.h"

#include "runtime/json/ContainerEncoders.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/ObjectEncoder.h"
#include "runtime/json/ValueEncoders.h"

namespace fizzmere::runtime {

const IEncoder* EncoderRepository::Get(const Type& type)
{
    const Type& encoded = type.Referent();
    if (const IEncoder* shared = FindValueEncoder(encoded))
        return shared;

    // Make can come back here through Require on the same thread, as a list of lists does for its
    // inner list, so the mutex must be recursive.
    const std::scoped_lock guard(lock);
    if (!encoders.contains(&encoded))
        encoders.emplace(&encoded, Make(encoded));
    return encoders.at(&encoded).get();
}

const IEncoder& EncoderRepository::Require(const Type& type)
{
    if (const IEncoder* encoder = Get(type))
        return *encoder;
    throw JsonException("No encoder found!");
}

std::unique_ptr<IEncoder> EncoderRepository::Make(const Type& type)
{
    switch (type.Kind())
    {
    // Scalars that have an encoder were answered by FindValueEncoder before this point. The null
    // is stored too, and Require turns it into an error.
    case TypeKind::Scalar: return nullptr;
    case TypeKind::Enumeration: return std::make_unique<EnumEncoder>(type);
    case TypeKind::Optional: return std::make_unique<OptionalEncoder>(Require(type.Element()));
    case TypeKind::List: return std::make_unique<ListEncoder>(Require(type.Element()));
    case TypeKind::Dictionary: return std::make_unique<DictionaryEncoder>(Require(type.Key()), Require(type.Element()));
    case TypeKind::Any: return std::make_unique<AnyEncoder>(*this);
    default: return std::make_unique<ObjectEncoder>(type, typeInfoCache);
    }
}

} // namespace fizzmere::runtime
