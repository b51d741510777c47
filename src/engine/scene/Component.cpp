/*
 * Moves a component through its life and calls its hooks. Refresh compares `running` with what the
 * enabled flag and the owner's state ask for, and acts only on a difference. Destruction goes
 * through the same path, so a running component is disabled first.
 */
#include "engine/scene/Component.h"

#include "core/types/TypeBuilder.h"
#include "engine/EngineLog.h"
#include "engine/scene/HookScheduler.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere {

void Component::Describe(TypeBuilder<Component>& type)
{
    type.Name("Component").Abstract().Property("enabled", &Component::IsEnabled, &Component::SetEnabled, Stored{});
}

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool value)
{
    enabled = value;
    Refresh();
}

void Component::Destroy()
{
    // The captured Ref keeps the component alive until the scheduler gets to it.
    HookScheduler::Instance().DestroyLater([self = Ref(this)] { self->DestroyNow(); }, 0);
}

void Component::DestroyNow()
{
    if (dying || !owner)
        return;
    const Ref<Component> keepAlive = this;
    AnnounceDestruction();
    // The hooks just called may have cleared the owner, hence the second check.
    if (owner && std::erase(owner->components, keepAlive) > 0)
        owner->rendererCount -= isRenderer;
    Expire();
}

std::string Component::ToString() const
{
    return (owner ? owner->Name() : "destroyed") + " (" + Object::ToString() + ")";
}

void Component::Refresh()
{
    const Ref<Component> keepAlive = this;
    RefreshHeld();
}

void Component::RefreshHeld()
{
    const auto ownerIsActive = [this] { return !dying && owner && owner->IsActiveInHierarchy(); };

    // OnCreated waits for the first time the owner is active and runs once.
    if (ownerIsActive() && !std::exchange(created, true))
        EngineLog::Guard([this] { OnCreated(); });

    if (running == (enabled && ownerIsActive()))
        return;
    // Changed before the hook runs, so a Refresh from inside it sees the new state.
    running = !running;
    ++epoch;
    if (running)
        HookScheduler::Instance().Admit(*this);
    else if (usesUpdate || usesLateUpdate)
        HookScheduler::Instance().NoteStopped();
    EngineLog::Guard([this] { running ? OnEnabled() : OnDisabled(); });
}

void Component::AnnounceDestruction()
{
    if (std::exchange(dying, true))
        return;
    // With `dying` set the owner counts as inactive, so OnDisabled comes before OnDestroyed.
    Refresh();
    if (created)
        EngineLog::Guard([this] { OnDestroyed(); });
}

void Component::Expire()
{
    owner = nullptr;
    ExpireWeakHandles();
}

} // namespace fizzmere
