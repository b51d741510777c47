#include "liveops/features/FeatureInstanceData.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/TreeKey.h"

namespace fizzmere::liveops {

namespace {

/// The registered class that `name` names, when it is `base` or derives from it. Any other name, that of a
/// configuration record say, is as unknown as a name that no class has.
const Type* FindCustomDataType(const std::optional<std::string>& name, const Type& base)
{
    if (!name || name->empty())
        return nullptr;
    const Type* type = TypeRegistry::Global().Find(*name);
    return type && type->IsObject() && type->IsAssignableTo(base) ? type : nullptr;
}

bool NamesUnknownClass(const std::optional<std::string>& name, const Type& base)
{
    return name && !name->empty() && !FindCustomDataType(name, base);
}

/// Whether the name is that of the live object's own class, when that class is one FindCustomDataType would find: the
/// usual case, told without a look-up by name.
bool NamesLiveClass(const Object* live, const std::optional<std::string>& name, const Type& base)
{
    if (!live || !name)
        return false;
    const Type& type = TypeOf(*live);
    return type.IsRegistered() && type.IsObject() && type.IsAssignableTo(base) && *name == type.FullName();
}

/// Refreshes the JSON and the class name of a record's custom data from its live object. The JSON is made again only
/// when the object's key changed since it was made, or when the JSON is no longer the same, which another holder of
/// the written tree may have changed in place.
template <class Base>
void WriteCustomData(const Ref<Base>& live, Ref<JsonMap>& json, std::optional<std::string>& name,
                     WrittenCustomData& written)
{
    if (!NamesLiveClass(live.Get(), name, TypeOf<Base>()) && NamesUnknownClass(name, TypeOf<Base>()))
        return;
    if (!live)
    {
        json = New<JsonMap>();
        name = TypeOf<Base>().FullName();
        written = {};
        return;
    }

    thread_local runtime::TreeKey objectKey;
    thread_local runtime::TreeKey jsonKey;
    objectKey.Clear();
    runtime::JsonSerializer::AddKey(*live, objectKey);
    const auto isWritten = [&] {
        if (!json || json.Get() != written.json || objectKey.View() != written.objectKey)
            return false;
        jsonKey.Make(json);
        return jsonKey.View() == written.jsonKey;
    };
    name = TypeOf(*live).FullName();
    if (isWritten())
        return;
    json = runtime::JsonSerializer::ObjectToHashtable(*live);
    jsonKey.Make(json);
    written.objectKey.assign(objectKey.View());
    written.jsonKey.assign(jsonKey.View());
    written.json = json.Get();
}

/// The live object of a record's custom data; none when its class is unknown.
template <class Base>
Ref<Base> ReadCustomData(const Ref<JsonMap>& json, const std::optional<std::string>& name)
{
    if (NamesUnknownClass(name, TypeOf<Base>()))
        return nullptr;
    Ref<Base> live;
    if (const Type* type = FindCustomDataType(name, TypeOf<Base>()); type && json)
        live = runtime::JsonSerializer::HashtableToObject(*type, json).template Get<Ref<Base>>();
    return live ? live : New<Base>();
}

} // namespace

void FeatureInstanceCustomData::RegisterTypes(TypeModule& module)
{
    module.Add<FeatureInstanceCustomData>("VelmoraModules.FeatureManager.FeatureInstanceCustomData")
        .Json("sv", &FeatureInstanceCustomData::serializedVersion);
    module.Add<FeatureTypeCustomData>("VelmoraModules.FeatureManager.FeatureTypeCustomData")
        .Json("sv", &FeatureTypeCustomData::serializedVersion);
    module.Add<FeatureInstanceActivationData>("VelmoraModules.FeatureManager.FeatureInstanceActivationData")
        .Json("afd", &FeatureInstanceActivationData::activatedFeatureData)
        .Json("ast", &FeatureInstanceActivationData::activationServerTimeStamp);
}

ActivatedFeatureInstanceData::ActivatedFeatureInstanceData(
    Ref<FeatureInstanceCustomData> featureInstanceCustomData,
    Ref<FeatureInstanceActivationData> featureInstanceActivationData)
    : featureInstanceCustomData(New<JsonMap>()),
      featureInstanceActivationData(std::move(featureInstanceActivationData)),
      customData(std::move(featureInstanceCustomData))
{
    if (!customData)
        throw Error(ErrorKind::ArgumentNull, "featureInstanceCustomData");
    if (!this->featureInstanceActivationData)
        throw Error(ErrorKind::ArgumentNull, "featureInstanceActivationData");
}

void ActivatedFeatureInstanceData::RegisterTypes(TypeModule& module)
{
    module.Add<ActivatedFeatureInstanceData>("VelmoraModules.FeatureManager.ActivatedFeatureInstanceData")
        .PrivateConstructor<>()
        .Implements<runtime::IJsonSerializationCallback>()
        .Json("ficd", &ActivatedFeatureInstanceData::featureInstanceCustomData)
        .Json("cdt", &ActivatedFeatureInstanceData::customDataTypeAsString)
        .Json("fiad", &ActivatedFeatureInstanceData::featureInstanceActivationData);
}

const std::string& ActivatedFeatureInstanceData::Id() const
{
    static const std::string none;
    const Ref<FeatureData> feature = GetFeatureData();
    return feature ? feature->Id() : none;
}

Ref<FeatureData> ActivatedFeatureInstanceData::GetFeatureData() const
{
    return featureInstanceActivationData ? featureInstanceActivationData->activatedFeatureData : nullptr;
}

const Type* ActivatedFeatureInstanceData::CustomDataType() const
{
    return FindCustomDataType(customDataTypeAsString, TypeOf<FeatureInstanceCustomData>());
}

void ActivatedFeatureInstanceData::PreSerialize()
{
    WriteCustomData(customData, featureInstanceCustomData, customDataTypeAsString, written);
}

void ActivatedFeatureInstanceData::PostDeserialize()
{
    customData = ReadCustomData<FeatureInstanceCustomData>(featureInstanceCustomData, customDataTypeAsString);
}

FeatureTypeData::FeatureTypeData(Ref<FeatureTypeCustomData> customData)
    : internalFeatureTypeCustomData(New<JsonMap>()),
      activatedFeatureInstanceDatas(std::in_place),
      featureTypeCustomData(std::move(customData))
{
    if (!featureTypeCustomData)
        throw Error(ErrorKind::ArgumentNull, "customData");
}

void FeatureTypeData::RegisterTypes(TypeModule& module)
{
    module.Add<FeatureTypeData>("VelmoraModules.FeatureManager.FeatureTypeData")
        .PrivateConstructor<>()
        .Implements<runtime::IJsonSerializationCallback>()
        .Json("fhpsb", &FeatureTypeData::internalFeatureTypeCustomData)
        .Json("cdt", &FeatureTypeData::customDataTypeAsString)
        .Json("afid", &FeatureTypeData::activatedFeatureInstanceDatas);
}

const Type* FeatureTypeData::CustomDataType() const
{
    return FindCustomDataType(customDataTypeAsString, TypeOf<FeatureTypeCustomData>());
}

void FeatureTypeData::PreSerialize()
{
    WriteCustomData(featureTypeCustomData, internalFeatureTypeCustomData, customDataTypeAsString, written);
}

void FeatureTypeData::PostDeserialize()
{
    featureTypeCustomData =
        ReadCustomData<FeatureTypeCustomData>(internalFeatureTypeCustomData, customDataTypeAsString);
}

} // namespace fizzmere::liveops
