#pragma once

#include "liveops/features/FeatureData.h"
#include "runtime/json/JsonAttributes.h"

namespace fizzmere {
class Type;
}

namespace fizzmere::liveops {

template <class T, class U, class V>
class FeatureTypeHandler;

/// The base of every feature's per-instance state, made by its handler at activation.
class FeatureInstanceCustomData : public virtual Object
{
public:
    static void RegisterTypes(TypeModule& module);

    int serializedVersion = 1;
};

/// The base of every feature's per-type state, made by its handler at registration.
class FeatureTypeCustomData : public virtual Object
{
public:
    int serializedVersion = 1;
};

/// What a record's custom-data JSON was last made from, so that an unchanged object is not written again.
struct WrittenCustomData
{
    /// The live object's key (JsonSerializer::AddKey) and the JSON's own, with the JSON that was made.
    std::string objectKey;
    std::string jsonKey;
    const JsonMap* json = nullptr;
};

/// When, and with which record, an instance was activated.
class FeatureInstanceActivationData : public Object
{
public:
    FeatureInstanceActivationData() = default;
    FeatureInstanceActivationData(Ref<FeatureData> feature, int activationServerTimeStamp)
        : activatedFeatureData(std::move(feature)), activationServerTimeStamp(activationServerTimeStamp)
    {}

    /// The instance's own record, updated from later backend lists.
    Ref<FeatureData> activatedFeatureData;
    /// The server time at activation, Unix seconds.
    int activationServerTimeStamp = 0;
};

/// One instance activated on this device. The live custom data is what the handler reads and changes; "ficd" is its
/// JSON, refreshed just before the record is written.
class ActivatedFeatureInstanceData : public runtime::IJsonSerializationCallback
{
public:
    /// Both are required.
    ActivatedFeatureInstanceData(Ref<FeatureInstanceCustomData> featureInstanceCustomData,
                                 Ref<FeatureInstanceActivationData> featureInstanceActivationData);

    static void RegisterTypes(TypeModule& module);

    /// The empty text without a record.
    const std::string& Id() const;
    /// Empty without an activation record.
    Ref<FeatureData> GetFeatureData() const;

    /// The registered class that "cdt" names, if it is a kind of instance custom data; else null.
    const Type* CustomDataType() const;

    const Ref<FeatureInstanceCustomData>& GetCustomInstanceData() const { return customData; }

    // Typed access, defined in FeatureDataAccess.h. The handler only names the classes; the manager must exist.
    template <class T, class U, class V>
    Ref<T> GetCustomInstanceData(const FeatureTypeHandler<T, U, V>& handler) const;
    template <class U>
    Ref<U> GetMetaData() const;
    template <class T, class U, class V>
    Ref<U> GetMetaData(const FeatureTypeHandler<T, U, V>& handler) const;
    template <class T, class U, class V>
    Ref<V> GetFeatureTypeCustomData(const FeatureTypeHandler<T, U, V>& handler) const;

    void PreSerialize() override;
    void PostDeserialize() override;

    Ref<JsonMap> featureInstanceCustomData;
    std::optional<std::string> customDataTypeAsString;
    Ref<FeatureInstanceActivationData> featureInstanceActivationData;

private:
    friend Access;
    ActivatedFeatureInstanceData() = default;

    Ref<FeatureInstanceCustomData> customData;
    WrittenCustomData written;
};

/// Everything kept for one feature type across its instances.
class FeatureTypeData : public runtime::IJsonSerializationCallback
{
public:
    /// Required.
    explicit FeatureTypeData(Ref<FeatureTypeCustomData> customData);

    static void RegisterTypes(TypeModule& module);

    /// The registered class that "cdt" names, if it is a kind of type custom data; else null.
    const Type* CustomDataType() const;

    const Ref<FeatureTypeCustomData>& GetFeatureTypeCustomData() const { return featureTypeCustomData; }
    void SetFeatureTypeCustomData(Ref<FeatureTypeCustomData> data) { featureTypeCustomData = std::move(data); }

    /// Typed access, defined in FeatureDataAccess.h; the handler only names the class.
    template <class T, class U, class V>
    Ref<V> GetFeatureTypeCustomData(const FeatureTypeHandler<T, U, V>& handler) const;

    void PreSerialize() override;
    void PostDeserialize() override;

    Ref<JsonMap> internalFeatureTypeCustomData;
    std::optional<std::string> customDataTypeAsString;
    /// Activation appends at the end. A record read without a list keeps none, and writes it back as null.
    std::optional<std::vector<Ref<ActivatedFeatureInstanceData>>> activatedFeatureInstanceDatas;

private:
    friend Access;
    FeatureTypeData() = default;

    Ref<FeatureTypeCustomData> featureTypeCustomData;
    WrittenCustomData written;
};

} // namespace fizzmere::liveops
