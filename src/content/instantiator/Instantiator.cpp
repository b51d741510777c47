/*
 * Copies a template under its placement and fills in the marked properties of the copy.
 * CreateInstance makes and attaches the copy, then ApplyParameters parses the override document
 * and hands each property to Apply. Apply picks the source by the property's type and value: a
 * message with its receiver, a named reference, the default, or the override. A reference to
 * another placement's traits can make that placement create its copy first, so creation may nest.
 */
#include "content/instantiator/Instantiator.h"

#include "content/instantiator/PropertyText.h"
#include "content/instantiator/SerializeProperty.h"
#include "content/localization/L.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/types/TypeBuilder.h"
#include "runtime/json/JsonSerializer.h"

#include <fmt/format.h>

namespace fizzmere::content {
namespace {

/// Whether the property takes one of the named references. A handle to a plain data class takes a JSON object instead.
bool TakesReference(const Type& type, const Any& value)
{
    if (type.Kind() != TypeKind::Reference)
        return false;
    const Type& referent = type.Referent();
    // Handles to scene objects and components use the named reference even if the document holds
    // an object for them. Other handles do so only without a JSON object.
    return referent == TypeOf<SceneObject>() || referent.IsAssignableTo(TypeOf<Component>()) || !AsJsonMap(value);
}

Any DefaultOf(const ComponentPropertyInfo& property)
{
    const Type& type = property.propertyInfo->GetType();
    if (property.defaultValue.IsNone())
        return Variable(type).Place().Get();

    // A default written as a whole number is converted for a decimal property: 1 becomes 1.0f for
    // a float. Other defaults pass unchanged, so they need a type that the property accepts.
    const std::optional<double> number = property.defaultValue.AsNumber();
    if (number && type == TypeOf<float>())
        return static_cast<float>(*number);
    if (number && type == TypeOf<double>())
        return *number;
    return property.defaultValue;
}

void SetFromValue(const ComponentPropertyInfo& property, const Any& value)
{
    const Member& member = *property.propertyInfo;
    std::string text = value.ToString();
    // Translation comes first, so that the text is looked up as written in the document.
    if (property.isLocalizable)
        text = L::Get(text);
    if (IsPropertyADecimalNumber(member))
        text = SanitizeDecimalNumber(text);
    // True also when the text did not parse, in which case the property keeps the value it was
    // copied with. False means that its type has no text form.
    if (SetPropertyFromString(*property.component, member, text))
        return;

    // A handle arrives here only with a JSON object, because TakesReference claims its other
    // values. The exception therefore concerns types that are not handles.
    const Ref<JsonMap> table = AsJsonMap(value);
    if (!table)
        throw Error(ErrorKind::InvalidCast, fmt::format("The override of {} must be a JSON object", member.Name()));
    member.Set(ValueRef::Of(*property.component),
               runtime::JsonSerializer::HashtableToObject(member.GetType().Referent(), table));
}

} // namespace

void InstantiatorTraits::Describe(TypeBuilder<InstantiatorTraits>& type)
{
    type.Name("InstantiatorTraits").Base<Component>().Field("instantiator", &InstantiatorTraits::instantiator);
}

void InstantiatorBase::Describe(TypeBuilder<InstantiatorBase>& type)
{
    type.Name("InstantiatorBase")
        .Base<Component>()
        .Field("instance", &InstantiatorBase::instance)
        .Field("instanceTraits", &InstantiatorBase::instanceTraits)
        .Field("references", &InstantiatorBase::references)
        .Field("referenceNames", &InstantiatorBase::referenceNames)
        .Field("jsonString", &InstantiatorBase::jsonString);
}

void Instantiator::Describe(TypeBuilder<Instantiator>& type)
{
    type.Name("Instantiator").Base<InstantiatorBase>().Field("prefab", &Instantiator::prefab);
}

void InstantiatorBase::OnCreated()
{
    // ReferenceFor of another placement may already have made the copy, and making it again would
    // break the reference handed out.
    if (!instance)
        CreateInstance();
}

void InstantiatorBase::OnDestroyed()
{
    DestroyInstance();
}

void InstantiatorBase::CreateInstance()
{
    // Inactive objects must be searched too, since EmbeddedPrefabs switches its own object off.
    // This comes before DestroyInstance, so an existing copy is left alone.
    if (Owner()->GetComponentInParent<EmbeddedPrefabs>(Inactive::Include))
        return;

    // Runs before the template is checked, so a placement whose template was cleared ends up
    // without a copy.
    DestroyInstance();
    const Weak<SceneObject> prefab = GetPrefab();
    if (!prefab)
        return;

    // Copied at the root, so that its components are created even while this placement is switched off.
    instance = prefab->Copy();
    instance->SetName(prefab->Name() + "_instance");
    instanceTraits = instance->GetComponent<InstantiatorTraits>();
    if (instanceTraits)
        instanceTraits->SetInstantiator(this);

    instance->SetLayerRecursively(Owner()->Layer());
    instance->SetParent(Owner(), Keep::Local);
    // The local transform is reset after parenting, so the copy sits exactly on the placement
    // whatever offset, rotation or scale the template had.
    instance->SetLocalScale(Vector3(1));
    instance->SetLocalPosition({});
    instance->SetLocalRotation({});
    ApplyParameters();
}

void InstantiatorBase::DestroyInstance()
{
    if (instance)
        instance->Destroy();
    // Cleared here so that the tests for an existing copy fail at once, without depending on when
    // Destroy takes effect.
    instance = nullptr;
    instanceTraits = nullptr;
}

Weak<Object> InstantiatorBase::GetReference(std::string_view name) const
{
    // The two lists run in parallel: with the names "icon" and "target", "target" has index 1 and
    // yields references[1]. The first of two equal names wins.
    const auto found = std::ranges::find(referenceNames, name);
    return found == referenceNames.end() ? nullptr : At(references, found - referenceNames.begin());
}

void InstantiatorBase::ApplyParameters()
{
    ApplyParametersAsHashtable(ParseJsonMap(jsonString));
}

void InstantiatorBase::ApplyParametersAsHashtable(const Ref<JsonMap>& table)
{
    if (!instance)
        return;
    // Matching is by property name alone, so components that share a name receive the same value.
    // A property missing from the table gets its default again, so a second call does not keep
    // earlier overrides.
    for (const ComponentPropertyInfo& property : GetSerializedProperties(*instance))
        Apply(property, table ? table->Get(property.propertyInfo->Name()) : Any());
}

// The test for a reference must precede the one for a missing value. References normally have no
// entry in the document and would otherwise be reset to the default.
void InstantiatorBase::Apply(const ComponentPropertyInfo& property, const Any& value) const
{
    const Member& member = *property.propertyInfo;
    const ValueRef target = ValueRef::Of(*property.component);
    if (member.GetType() == TypeOf<MethodReference>())
    {
        // The document or the default supplies only the message; the receiver is the reference
        // listed under the property's own name.
        const Any& message = value.IsNone() ? property.defaultValue : value;
        const MethodReference method{As<SceneObject>(GetReference(member.Name())), message.GetOr(std::string())};
        member.Set(target, Any(method));
    }
    else if (TakesReference(member.GetType(), value))
        member.Set(target, ReferenceFor(member));
    else if (value.IsNone())
        member.Set(target, DefaultOf(property));
    else
        SetFromValue(property, value);
}

Any InstantiatorBase::ReferenceFor(const Member& property) const
{
    const Type& wanted = property.GetType().Referent();
    const Weak<Object> reference = GetReference(property.Name());

    // Traits live on a copy that may not exist yet, so the reference names the placement that makes it.
    if (wanted.IsSubclassOf(TypeOf<InstantiatorTraits>()))
    {
        const Weak<Instantiator> placement = As<Instantiator>(reference);
        if (!placement)
            return {};
        // An existing copy is kept, because CreateInstance would replace it. This also ends the
        // recursion when two placements refer to each other: the first has set its instance before
        // it applies parameters, so the second finds it.
        if (!placement->GetInstance())
            placement->CreateInstance();
        return placement->GetInstance<InstantiatorTraits>();
    }

    // A reference of the wrong type yields an empty value, so the property is cleared and not
    // given a mistyped object.
    const Type* actual = reference ? FindTypeOf(*reference) : nullptr;
    return actual && actual->IsAssignableTo(wanted) ? Any(reference) : Any();
}

} // namespace fizzmere::content
