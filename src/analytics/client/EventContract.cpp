#include "analytics/client/EventContract.h"

#include "core/types/TypeRegistry.h"

namespace fizzmere::analytics {
namespace {

/// On the description of each kind of parameter.
struct ParamKind
{
    const Type* valueType;
    bool isRequired;
};

template <class T>
void RegisterParams(TypeModule& types, const std::string& valueName)
{
    types.Add<RequiredParam<T>>("VelmoraModules.Analytics.RequiredParam<" + valueName + ">")
        .template Base<EventParam>()
        .Attributes(ParamKind{&TypeOf<T>(), true});
    types.Add<OptionalParam<T>>("VelmoraModules.Analytics.OptionalParam<" + valueName + ">")
        .template Base<EventParam>()
        .Attributes(ParamKind{&TypeOf<T>(), false});
}

} // namespace

Any EventParamInfo::GetValue(ValueRef event) const
{
    const Any holder = member->Get(event);
    return static_cast<const EventParam*>(ValueRef::Inside(holder).AddressAs(TypeOf<EventParam>()))->GetValue();
}

std::vector<EventParamInfo> GetEventParams(const Type& eventType)
{
    std::vector<EventParamInfo> params;
    for (const Type* type = &eventType; type; type = type->Base())
    {
        for (const Member& member : type->OwnMembers())
        {
            const auto* kind = member.GetType().FindOwnAttribute<ParamKind>();
            if (kind && !member.IsStatic())
                params.push_back({&member, kind->valueType, kind->isRequired});
        }
    }
    return params;
}

void RegisterEventParamTypes(TypeModule& types)
{
    types.Add<EventParam>("VelmoraModules.Analytics.EventParam");
    RegisterParams<std::string>(types, "string");
    RegisterParams<int>(types, "int");
    RegisterParams<double>(types, "double");
    RegisterParams<bool>(types, "bool");
    RegisterParams<DateTime>(types, "DateTime");
}

} // namespace fizzmere::analytics
