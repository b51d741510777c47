#pragma once

#include "codecs/CodecRules.h"
#include "core/json/JsonTree.h"
#include "runtime/json/TypeInfoCache.h"

#include <atomic>
#include <typeinfo>

// The ready-made codec of one record or object class, made from the members it writes as JSON.

namespace fizzmere::runtime {
class IJsonSerializationCallback;
}

namespace fizzmere::codecs {

/// What a codec does with an object of a class derived from its own.
enum class DerivedObjects
{
    /// Writes the keys of the codec's own class.
    WrittenAsDeclared,
    /// Fails, since such an object could not be read back as its own class.
    Refused,
};

/// The codec of one record or object class, made from its members that are marked JsonSerializable.
///
/// Keys are matched by their DeterministicStringHash, never by text, so a key of another text with the same hash
/// sets that member, and one in other letter case is unknown. No type marker is written, and none is read.
class RecordPlan final : public Codec
{
public:
    struct Row
    {
        std::int32_t hash = 0;
        const std::string* key = nullptr;
        const runtime::PropertyMetadata* metadata = nullptr;
        const Codec* codec = nullptr;
        std::size_t writtenIndex = 0;
    };

    /// The rows get their codecs later, by SetCodec, since a class may contain itself. Throws, naming the class and
    /// the keys, when two keys have one hash.
    RecordPlan(const Type& type, const runtime::MemberTable& members, DerivedObjects derived);

    /// The rows by the order of the member table. The codec of each must be set before the plan is used.
    std::vector<Row>& Rows() { return rows; }

    Any Encode(ValueRef value) const override;
    void AddKey(ValueRef value, runtime::TreeKey& key) const override;
    void Decode(const Any& tree, ValueRef target) const override;
    void DecodeIntoNew(const Any& tree, ValueRef target) const override;
    Any DecodeNew(const Any& tree, const Type& type) const override;

private:
    /// Runs the object's hook, after refusing an object that this plan cannot write.
    void PrepareToWrite(ValueRef value) const;
    void Fill(const JsonMap& map, ValueRef instance) const;
    /// The object's hooks, if it has them.
    runtime::IJsonSerializationCallback* CallbackOf(ValueRef instance) const;
    const Row* Find(std::string_view key) const;
    void DecodeMember(const Row& row, const Any& tree, ValueRef instance) const;

    const Type& type;
    const DerivedObjects derived;
    /// Whether its objects may implement IJsonSerializationCallback, which records cannot.
    const bool hasCallbacks;

    /// Members in declaration order, inherited ones first.
    std::vector<Row> rows;

    /// Own members first, then those of each base class, nearest first.
    std::vector<const Row*> written;

    /// By hash.
    std::vector<const Row*> read;

    /// The class of the latest object that had no hooks.
    mutable std::atomic<const std::type_info*> lastClassWithout{nullptr};
};

} // namespace fizzmere::codecs
