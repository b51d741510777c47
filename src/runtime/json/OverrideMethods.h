#pragma once

#include "core/types/ValueRef.h"

#include <functional>
#include <unordered_map>

// Hand-written codecs that take the serializer's place for some classes.

namespace fizzmere::runtime {

class TreeKey;

/// Takes an instance of exactly its class and gives the tree value.
using EncodeMethod = std::function<Any(ValueRef instance)>;

/// Takes a tree value that is not null and gives a new instance.
using DecodeMethod = std::function<Any(const Any& tree)>;

/// Takes an instance of exactly its class and appends its key, as its encode method would make it, to the key.
using KeyMethod = std::function<void(ValueRef instance, TreeKey& key)>;

/// Codecs that take the serializer's place for exact classes (T, not Ref<T>), at the top of a document only.
/// Worker threads call them too.
class IOverrideMethodsContainer : public virtual Object
{
public:
    using EncodeMethods = std::unordered_map<const Type*, EncodeMethod>;
    using DecodeMethods = std::unordered_map<const Type*, DecodeMethod>;
    using KeyMethods = std::unordered_map<const Type*, KeyMethod>;

    virtual const EncodeMethods& Encoders() const = 0;
    virtual const DecodeMethods& Decoders() const = 0;
    /// A class without one is keyed by its tree.
    virtual const KeyMethods& Keyers() const;
};

/// Holds the latest registered container. Register before any worker starts.
class OverrideMethods
{
public:
    void RegisterMethods(Ref<IOverrideMethodsContainer> methods) { container = std::move(methods); }

    // Null when the class has no codec.
    const EncodeMethod* TryGetOverrideEncodeMethod(const Type& type) const;
    const DecodeMethod* TryGetOverrideDecodeMethod(const Type& type) const;
    const KeyMethod* TryGetOverrideKeyMethod(const Type& type) const;

private:
    Ref<IOverrideMethodsContainer> container;
};

} // namespace fizzmere::runtime
