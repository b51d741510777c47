/*
 * Maps component types to indexes and names, and builds components and entities from JSON. One
 * table, made at compile time from the AllComponents list, serves the lookups and the creation. A
 * component's index is its place in that list, so reordering the list changes the indexes.
 */
#include "board/ecs/ComponentHelper.h"

#include "board/ecs/EntitySerializer.h"
#include "board/rules/components/Attacker.h"
#include "board/rules/components/Blockers.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/PieceMerger.h"
#include "board/rules/components/Power.h"
#include "board/rules/components/Spawner.h"
#include "board/rules/components/Teleport.h"
#include "board_view/systems/Renderable.h"
#include "core/json/JsonText.h"
#include "core/types/Type.h"

#include <algorithm>
#include <array>

namespace fizzmere::board {

namespace {

struct ComponentClass
{
    const Type& (*type)();
    Ref<IComponent> (*create)();
};

template <class... Types>
constexpr auto ClassesOf(ComponentOrder<Types...>)
{
    // Stores functions rather than Type objects, so the table can be constexpr and the type is
    // looked up when it is asked for.
    return std::array{ComponentClass{&TypeOf<Types>, []() -> Ref<IComponent> { return New<Types>(); }}...};
}

constexpr auto Classes = ClassesOf(AllComponents());

} // namespace

// Compares full type names one by one and gives NoIndex when none matches.
int ComponentHelper::FindTypeIndex(std::string_view name)
{
    const auto found =
        std::ranges::find_if(Classes, [name](const ComponentClass& entry) { return entry.type().FullName() == name; });
    return found == Classes.end() ? NoIndex : static_cast<int>(found - Classes.begin());
}

std::string_view ComponentHelper::GetTypeName(int index)
{
    return At(Classes, index).type().FullName();
}

Ref<IComponent> ComponentHelper::CreateComponent(int index)
{
    return At(Classes, index).create();
}

Ref<IComponent> ComponentHelper::DeserializeComponentFromJson(std::string_view name, std::string_view json)
{
    const int index = FindTypeIndex(name);
    if (index == NoIndex)
        return nullptr;
    const Ref<IComponent> component = CreateComponent(index);
    // Text that gives no map leaves the component with its default values; only an unknown name
    // gives null.
    if (const Ref<JsonMap> values = ParseJsonMap(json))
        EntitySerializer::HashtableToObject(ValueRef::Of(*component), *values);
    return component;
}

Ref<Entity> ComponentHelper::CreateEntityFromJson(std::string_view json)
{
    if (json.empty())
        return nullptr;
    const auto entity = New<Entity>();
    UpdateEntityComponentsFromJson(*entity, json);
    return entity;
}

// Replaces the entity's components rather than merging: one that had Health and Power and is given
// only Health loses Power. Empty text changes nothing.
void ComponentHelper::UpdateEntityComponentsFromJson(Entity& entity, std::string_view json)
{
    if (json.empty())
        return;
    for (int index = 0; index < NumberOfComponents; ++index)
        entity.SetComponent(nullptr, index);
    // The slots were just emptied, so the read has to create the components it finds in the text.
    EntitySerializer::ReadEntity(entity, json, EntitySerializer::MissingComponents::Create);
}

} // namespace fizzmere::board
