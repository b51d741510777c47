/*
 * Looks up hand-written codecs in the registered container, giving null both when there is no
 * container and when it has no entry for the class.
 */
#include "runtime/json/OverrideMethods.h"

namespace fizzmere::runtime {
namespace {

template <class Methods>
const typename Methods::mapped_type* Find(const Methods& methods, const Type& type)
{
    // The key is the address of the Type, so a derived class does not find its base's codec.
    const auto found = methods.find(&type);
    return found == methods.end() ? nullptr : &found->second;
}

} // namespace

const IOverrideMethodsContainer::KeyMethods& IOverrideMethodsContainer::Keyers() const
{
    // Returned by reference, so the empty map has to outlive the call.
    static const KeyMethods none;
    return none;
}

const EncodeMethod* OverrideMethods::TryGetOverrideEncodeMethod(const Type& type) const
{
    return container ? Find(container->Encoders(), type) : nullptr;
}

const DecodeMethod* OverrideMethods::TryGetOverrideDecodeMethod(const Type& type) const
{
    return container ? Find(container->Decoders(), type) : nullptr;
}

const KeyMethod* OverrideMethods::TryGetOverrideKeyMethod(const Type& type) const
{
    return container ? Find(container->Keyers(), type) : nullptr;
}

} // namespace fizzmere::runtime
