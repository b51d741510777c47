#pragma once

#include "runtime/json/Encoder.h"

// The JSON encoders of optionals, lists and dictionaries.

// A list or dictionary that is not inside an optional reads null as empty.
namespace fizzmere::runtime {

class EncoderRepository;

class OptionalEncoder final : public IEncoder
{
public:
    explicit OptionalEncoder(const IEncoder& element) : element(element) {}

    Any Encode(ValueRef value) const override;
    void Decode(const Any& tree, ValueRef target) const override;

private:
    const IEncoder& element;
};

class ListEncoder final : public IEncoder
{
public:
    explicit ListEncoder(const IEncoder& element) : element(element) {}

    Any Encode(ValueRef value) const override;
    void Decode(const Any& tree, ValueRef target) const override;

private:
    const IEncoder& element;
};

/// Keys that are not text, such as numbers and enumerations, travel in their text form.
class DictionaryEncoder final : public IEncoder
{
public:
    DictionaryEncoder(const IEncoder& key, const IEncoder& element) : key(key), element(element) {}

    Any Encode(ValueRef value) const override;
    void Decode(const Any& tree, ValueRef target) const override;

private:
    const IEncoder& key;
    const IEncoder& element;
};

/// Writes whatever an Any holds by that value's own type, and reads the tree value as it is.
class AnyEncoder final : public IEncoder
{
public:
    explicit AnyEncoder(EncoderRepository& repository) : repository(repository) {}

    Any Encode(ValueRef value) const override;
    void Decode(const Any& tree, ValueRef target) const override;

private:
    EncoderRepository& repository;
};

} // namespace fizzmere::runtime
