#include "engine/scene/SceneObject.h"

#include "core/Error.h"
#include "core/types/TypeBuilder.h"
#include "engine/EngineLog.h"
#include "engine/scene/HookScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeCopier.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace fizzmere {

namespace {

Vector3 Reciprocal(Vector3 scale)
{
    const auto invert = [](float value) { return value == 0 ? 0.0f : 1 / value; };
    return {invert(scale.x), invert(scale.y), invert(scale.z)};
}

using Column = float __attribute__((ext_vector_type(4)));

Column ColumnOf(const Vector4& vector)
{
    Column four;
    std::memcpy(&four, &vector, sizeof four);
    return four;
}

/// `into = one * other`, each column four numbers side by side, added up in the order of glm's product so that the
/// two agree to the bit. `other` comes in registers: read back from memory just after it was written in parts, its
/// numbers would wait for the writes.
void ProductInto(Matrix& into, const Matrix& one, const std::array<Column, 4>& other)
{
    const Column a0 = ColumnOf(one[0]);
    const Column a1 = ColumnOf(one[1]);
    const Column a2 = ColumnOf(one[2]);
    const Column a3 = ColumnOf(one[3]);
    for (int at = 0; at < 4; ++at)
    {
        const Column b = other[at];
        const Column sum = a0 * b.x + a1 * b.y + a2 * b.z + a3 * b.w;
        std::memcpy(&into[at], &sum, sizeof sum);
    }
}

/// The method of each class of component that receives one message, learnt as it passes: a broadcast through a board
/// asks the same few classes a thousand times. Scenes and their messages belong to the main thread.
class Receivers
{
public:
    static Receivers& Of(std::string_view message)
    {
        static std::unordered_map<std::string, Receivers, TextHash, std::equal_to<>> known;
        static Receivers* last = nullptr;
        if (last && last->message == message)
            return *last;
        auto found = known.find(message);
        if (found == known.end())
            found = known.emplace(std::string(message), Receivers(message)).first;
        return *(last = &found->second);
    }

    const Callable* Find(const Component& component)
    {
        if (const auto found = byClass.find(&typeid(component)); found != byClass.end())
            return found->second;
        // A class that is not registered yet is asked again next time.
        const Type* type = FindTypeOf(component);
        if (!type)
            return nullptr;
        return byClass.emplace(&typeid(component), type->FindMethod(message)).first->second;
    }

private:
    struct TextHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    explicit Receivers(std::string_view message) : message(message) {}

    std::string message;
    std::unordered_map<const std::type_info*, const Callable*> byClass;
};

bool Deliver(Component& receiver, std::string_view message, const Any& argument)
{
    const Callable* method = Receivers::Of(message).Find(receiver);
    if (!method)
        return false;
    EngineLog::Guard(
        [&] { method->Invoke(ValueRef::Of(receiver), {&argument, method->Parameters().empty() ? 0u : 1u}); });
    return true;
}

} // namespace

void SceneObject::Describe(TypeBuilder<SceneObject>& type)
{
    type.Name("SceneObject");
}

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}

SceneObject::~SceneObject()
{
    Expire();
}

Weak<SceneObject> SceneObject::Create(std::string name, const Weak<SceneObject>& parent)
{
    const Ref<SceneObject> created = CreateTemplate(std::move(name));
    created->SetParent(parent, Keep::Local);
    return created;
}

Ref<SceneObject> SceneObject::CreateTemplate(std::string name)
{
    return New<SceneObject>(std::move(name));
}

Weak<SceneObject> SceneObject::Copy(const Weak<SceneObject>& newParent) const
{
    const Ref<SceneObject> copy = CopyAsTemplate();
    copy->SetParent(newParent, Keep::Local);
    return copy;
}

Ref<SceneObject> SceneObject::CopyAsTemplate() const
{
    return TreeCopier::Copy(*this);
}

void SceneObject::Destroy(float seconds)
{
    doomed = doomed || seconds <= 0;
    const auto destroy = [self = Weak(this)] {
        if (self)
            self->DestroyNow();
    };
    HookScheduler::Instance().DestroyLater(destroy, seconds);
}

void SceneObject::DestroyNow()
{
    if (dying)
        return;
    const Ref<SceneObject> keepAlive = this;
    dying = doomed = true;
    RefreshActive();
    AnnounceDestruction();
    Unlink();
    Expire();
}

bool SceneObject::IsDoomed() const
{
    return doomed || (parent && parent->IsDoomed());
}

std::string SceneObject::Path() const
{
    return parent ? parent->Path() + "/" + name : name;
}

void SceneObject::SetLayer(int value)
{
    if (value < 0 || value >= LayerCount)
        throw Error(ErrorKind::ArgumentOutOfRange, fmt::format("{} cannot be put on layer {}", Path(), value));
    layer = value;
}

void SceneObject::SetLayerRecursively(int value)
{
    SetLayer(value);
    for (const Ref<SceneObject>& child : children)
        child->SetLayerRecursively(value);
}

void SceneObject::SetActive(bool active)
{
    activeSelf = active;
    RefreshActive();
}

bool SceneObject::IsTemplate() const
{
    return parent ? parent->IsTemplate() : !isSceneRoot;
}

void SceneObject::SetParent(const Weak<SceneObject>& newParent, Keep keep)
{
    SceneObject* const target = newParent.Get();
    if (dying || (target ? target == parent : isSceneRoot))
        return;
    if (target && target->IsChildOf(*this))
        throw Error(ErrorKind::InvalidOperation, fmt::format("{} cannot become a child of {}", Path(), target->Path()));

    Vector3 before = localPosition;
    if (keep == Keep::World)
    {
        const Vector3 position = Position();
        localRotation = target ? glm::inverse(target->Rotation()) * Rotation() : Rotation();
        localScale = target ? WorldScale() * Reciprocal(target->WorldScale()) : WorldScale();
        before = std::exchange(localPosition, target ? target->InverseTransformPoint(position) : position);
    }

    const Ref<SceneObject> self = this;
    Unlink();
    parent = target;
    isSceneRoot = !target;
    Siblings()->push_back(self);
    InvalidateTransform();
    if (positionWatcher && keep == Keep::World)
        positionWatcher->LocalPositionChanged(*this, before);
    RefreshActive();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    return this == &ancestor || (parent && parent->IsChildOf(ancestor));
}

Weak<SceneObject> SceneObject::Child(int index) const
{
    return At(children, index);
}

std::vector<Weak<SceneObject>> SceneObject::Children() const
{
    return {children.begin(), children.end()};
}

int SceneObject::SiblingIndex() const
{
    const auto* siblings = Siblings();
    return siblings ? static_cast<int>(std::ranges::find(*siblings, this, &Ref<SceneObject>::Get) - siblings->begin())
                    : 0;
}

void SceneObject::SetSiblingIndex(int index)
{
    auto* siblings = Siblings();
    if (!siblings)
        return;
    const Ref<SceneObject> self = this;
    std::erase(*siblings, self);
    siblings->insert(siblings->begin() + std::clamp(index, 0, static_cast<int>(siblings->size())), self);
}

Weak<SceneObject> SceneObject::Find(std::string_view path) const
{
    if (path.empty())
        return const_cast<SceneObject*>(this);

    const std::size_t slash = path.find('/');
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    for (const Ref<SceneObject>& child : children)
        if (child->name == path.substr(0, slash))
            if (Weak<SceneObject> found = child->Find(rest))
                return found;
    return nullptr;
}

Weak<SceneObject> SceneObject::FindDescendant(std::string_view wanted, Inactive inactive) const
{
    for (const Ref<SceneObject>& child : children)
    {
        if (inactive == Inactive::Skip && !child->activeSelf)
            continue;
        if (child->name == wanted)
            return child;
        if (Weak<SceneObject> found = child->FindDescendant(wanted, inactive))
            return found;
    }
    return nullptr;
}

void SceneObject::SetLocalPosition(Vector3 value)
{
    const Vector3 before = std::exchange(localPosition, value);
    InvalidateTransform();
    if (positionWatcher)
        positionWatcher->LocalPositionChanged(*this, before);
}

void SceneObject::SetLocalRotation(Quaternion value)
{
    localRotation = value;
    InvalidateTransform();
}

void SceneObject::SetLocalScale(Vector3 value)
{
    localScale = value;
    InvalidateTransform();
}

Quaternion SceneObject::Rotation() const
{
    return parent ? parent->Rotation() * localRotation : localRotation;
}

Vector3 SceneObject::WorldScale() const
{
    return parent ? parent->WorldScale() * localScale : localScale;
}

void SceneObject::SetPosition(Vector3 value)
{
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void SceneObject::SetRotation(Quaternion value)
{
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

const Matrix& SceneObject::MakeLocalToWorld() const
{
    localToWorldIsStale = false;

    // Most objects are not turned: their rotation is the identity, whose matrix has the same bits as the columns of
    // the scale alone.
    static constexpr Quaternion unturned(1, 0, 0, 0);
    static_assert(unturned.w == 1 && unturned.x == 0);
    std::array<Column, 4> local;
    if (std::memcmp(&localRotation, &unturned, sizeof unturned) == 0)
    {
        local[0] = Column{1, 0, 0, 0} * localScale.x;
        local[1] = Column{0, 1, 0, 0} * localScale.y;
        local[2] = Column{0, 0, 1, 0} * localScale.z;
    }
    else
    {
        const Matrix turned = glm::scale(glm::mat4_cast(localRotation), localScale);
        for (int at = 0; at < 3; ++at)
            local[at] = ColumnOf(turned[at]);
    }
    local[3] = Column{localPosition.x, localPosition.y, localPosition.z, 1};
    if (parent)
        ProductInto(localToWorld, parent->LocalToWorld(), local);
    else
        for (int at = 0; at < 4; ++at)
            std::memcpy(&localToWorld[at], &local[at], sizeof local[at]);
    return localToWorld;
}

Matrix SceneObject::WorldToLocal() const
{
    const Matrix unscaleAndUnrotate =
        glm::scale(Matrix(1), Reciprocal(localScale)) * glm::mat4_cast(glm::inverse(localRotation));
    const Matrix local = glm::translate(unscaleAndUnrotate, -localPosition);
    return parent ? local * parent->WorldToLocal() : local;
}

Vector3 SceneObject::TransformPoint(Vector3 local) const
{
    return Vector3(LocalToWorld() * Vector4(local, 1));
}

Vector3 SceneObject::InverseTransformPoint(Vector3 world) const
{
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return glm::inverse(localRotation) * (inParent - localPosition) * Reciprocal(localScale);
}

Weak<Component> SceneObject::AddComponent(const Type& type)
{
    const auto component = type.Create().Get<Ref<Component>>();
    Attach(component);
    return component;
}

Weak<Component> SceneObject::GetComponent(const Type& type) const
{
    return FindComponent([&type](Component& component) {
        const Type* own = FindTypeOf(component);
        return own && own->IsAssignableTo(type);
    });
}

bool SceneObject::SendMessage(std::string_view method, const Any& argument)
{
    if (!activeInHierarchy)
        return false;
    // Most objects that a broadcast passes have no receiver, and need no copy of their list.
    Receivers& receivers = Receivers::Of(method);
    if (std::ranges::none_of(components, [&](const Ref<Component>& component) { return receivers.Find(*component); }))
        return false;
    bool received = false;
    for (const Ref<Component>& component : std::vector(components))
        received |= !component->IsDestroyed() && Deliver(*component, method, argument);
    return received;
}

bool SceneObject::BroadcastMessage(std::string_view method, const Any& argument)
{
    // Nothing below an inactive object is active, so nothing there receives.
    if (!activeInHierarchy)
        return false;
    const Ref<SceneObject> keepAlive = this;
    bool received = SendMessage(method, argument);

    // The children as they were, on one stack that every broadcast shares, a nested one above its caller's part, so
    // that a broadcast through a tree allocates once in a run rather than for each object.
    static std::vector<Ref<SceneObject>> waiting;
    const std::size_t first = waiting.size();
    waiting.insert(waiting.end(), children.begin(), children.end());
    const struct Unwind
    {
        std::size_t first;
        ~Unwind() { waiting.resize(first); }
    } unwind{first};
    // A nested broadcast leaves the stack as it found it, though perhaps moved, so each child is read by its place.
    for (std::size_t at = first, end = waiting.size(); at < end; ++at)
        received |= waiting[at]->BroadcastMessage(method, argument);
    return received;
}

Component* SceneObject::FindComponent(const Matcher& matches) const
{
    for (const Ref<Component>& component : components)
        if (matches(*component))
            return component.Get();
    return nullptr;
}

Component* SceneObject::FindInParents(const Matcher& matches, Inactive inactive) const
{
    for (const SceneObject* object = this; object; object = object->parent)
        if (object == this || inactive == Inactive::Include || object->activeInHierarchy)
            if (Component* found = object->FindComponent(matches))
                return found;
    return nullptr;
}

Component* SceneObject::FindInChildren(const Matcher& matches, Inactive inactive) const
{
    if (Component* found = FindComponent(matches))
        return found;
    for (const Ref<SceneObject>& child : children)
        if (inactive == Inactive::Include || child->activeSelf)
            if (Component* found = child->FindInChildren(matches, inactive))
                return found;
    return nullptr;
}

void SceneObject::Attach(const Ref<Component>& component)
{
    component->owner = this;
    components.push_back(component);
    ++componentsAdded;
    rendererCount += component->IsRenderer();
    component->Refresh();
}

std::vector<Ref<SceneObject>>* SceneObject::Siblings() const
{
    if (parent)
        return &parent->children;
    return isSceneRoot ? &Scene::MutableRoots() : nullptr;
}

void SceneObject::Unlink()
{
    if (auto* siblings = Siblings())
        siblings->erase(siblings->begin() + SiblingIndex());
    parent = nullptr;
    isSceneRoot = false;
}

void SceneObject::RefreshActive()
{
    // All flags first, so that every hook sees the whole tree in its new state. The board switches pooled copies on
    // and off all the time, so the list is kept: a hook that switches another object adds its own stretch at the end,
    // and takes it off again, while this call goes on with its own.
    static thread_local std::vector<Ref<Component>> affected;
    const std::size_t start = affected.size();
    // One at a time, off the list before it is let go: a component that goes with its last handle finds the list whole.
    const auto dropOwn = [start] {
        while (affected.size() > start)
        {
            const Ref<Component> last = std::move(affected.back());
            affected.pop_back();
        }
    };
    try
    {
        PropagateActive(affected);
        // The list holds each for its call, though a hook that switches another object may move the list.
        for (std::size_t i = start; i < affected.size(); ++i)
            affected[i].Get()->RefreshHeld();
    }
    catch (...)
    {
        dropOwn();
        throw;
    }
    dropOwn();
}

void SceneObject::PropagateActive(std::vector<Ref<Component>>& affected)
{
    const bool active = activeSelf && !dying && (parent ? parent->activeInHierarchy : isSceneRoot);
    if (std::exchange(activeInHierarchy, active) == active)
        return;
    // One at a time: most objects have a component or two, and the list has its room from earlier switches.
    for (const Ref<Component>& component : components)
        affected.push_back(component);
    for (const Ref<SceneObject>& child : children)
        child->PropagateActive(affected);
}

void SceneObject::AnnounceDestruction()
{
    dying = true;
    for (const Ref<Component>& component : std::vector(components))
        component->AnnounceDestruction();
    for (const Ref<SceneObject>& child : std::vector(children))
        if (child->parent == this)
            child->AnnounceDestruction();
}

void SceneObject::Expire()
{
    dying = doomed = true;
    parent = nullptr;
    ExpireWeakHandles();
    rendererCount = 0;
    for (const Ref<Component>& component : std::exchange(components, {}))
        component->Expire();
    for (const Ref<SceneObject>& child : std::exchange(children, {}))
        child->Expire();
}

void SceneObject::InvalidateTransform()
{
    // Below a stale object everything is stale already.
    if (std::exchange(localToWorldIsStale, true))
        return;
    for (const Ref<SceneObject>& child : children)
        child->InvalidateTransform();
}

} // namespace fizzmere
