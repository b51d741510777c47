#pragma once

#include "board/ecs/Entity.h"
#include "board_view/systems/RenderSystem.h"
#include "core/object/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

// The base of the components that show a piece's state on its template.

namespace fizzmere::board_view {

/// The part of VisualComponent that does not depend on what it shows.
class VisualComponentBase : public Component, public IVisualComponent
{
public:
    void Release() final;

protected:
    /// For what outlives its subscriptions.
    virtual void Unbind() {}

    /// Subscribes until the release. The event must belong to a component that the visual is bound to.
    template <class... Args, class F>
    void Listen(Event<Args...>& event, F&& handler)
    {
        subscriptions.emplace_back(&event, event.Subscribe(this, std::forward<F>(handler)));
    }

    /// Runs `show` now, and at each of the events until the release.
    template <class Show, class... Events>
        requires std::is_invocable_v<const Show&>
    void Follow(const Show& show, Events&... events)
    {
        (Listen(events, [show](auto&&...) { show(); }), ...);
        show();
    }

    /// Runs the action on the board's clock, unless the visual has been released by then.
    void After(float seconds, std::function<void()> action);

    /// The entity that is shown. Only while there is one.
    board::Entity& ShownEntity() const { return At(bound, 0)->GetEntity(); }
    bool IsShowing(const board::IComponent& component) const;

    void OnDestroyed() override { Release(); }

    /// Keeps the components, and so their events, alive until the release.
    std::vector<Ref<board::IComponent>> bound;

private:
    std::vector<std::pair<detail::EventBase*, EventToken>> subscriptions;
};

/// Shows the state of some rule components of a piece. An entity that lacks one of them is ignored.
/// The object is pooled, so Bind must set everything that an earlier piece may have changed.
/// Bind and Unbind are the visual's OnCreated and OnDestroyed: those names belong to the scene component's own hooks.
template <class... Logic>
class VisualComponent : public VisualComponentBase
{
public:
    void Create(board::Entity& entity) final
    {
        Release();
        if (!(entity.Has<Logic>() && ...))
            return;
        bound = {Ref<board::IComponent>(&entity.Get<Logic>())...};
        Bind(entity.Get<Logic>()...);
    }

protected:
    /// Handlers that are given to Listen, Follow and After may keep references to the components.
    virtual void Bind(Logic&... logic) = 0;
};

} // namespace fizzmere::board_view
