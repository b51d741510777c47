/*
 * Small scene components that choose sprites, active objects or layers, and one function that
 * describes them to a type module. They work independently of each other, except that GateKeyHoles
 * sets the state of its Keyholes.
 */
#include "popups/widgets/ViewBehaviours.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/time/Random.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

void Keyhole::SetState(LockState state)
{
    keyholeLocked->Owner()->SetActive(true);
    keyholeUnlocked->Owner()->SetActive(state == LockState::Opened);
}

void GateKeyHoles::Refresh(int keys)
{
    // Holes open from the front: 2 keys and 3 holes open indices 0 and 1 and lock 2. Surplus keys
    // have no effect, and zero or fewer lock the whole row.
    for (int index = 0; index < std::ssize(keyholes); ++index)
        At(keyholes, index)->SetState(index < keys ? Keyhole::LockState::Opened : Keyhole::LockState::Locked);
}

void DucklingGrooveScaler::OnStarted()
{
    // A beat lasts 60 / bpm seconds, 0.6 at the default of 100. The fiber is in the manual bucket,
    // so Update steps it.
    fiber = New<Fiber>(FiberHelper::Wait(Random::Value() * 60 / bpm), FiberBucket::Manual);
}

void DucklingGrooveScaler::Update()
{
    fiber->Step();
}

void SpriteRandomizer::OnEnabled()
{
    if (sprite && !randomSpriteNames.empty())
        sprite->SetSpriteName(At(randomSpriteNames, Random::Range(0, static_cast<int>(randomSpriteNames.size()))));
}

void ToggleBySafeArea::OnEnabled()
{
    hasSafeAreaPivot->SetActive(HasSafeArea);
    noSafeAreaPivot->SetActive(!HasSafeArea);
}

void RenderByTopCamera::Update()
{
    // The search goes downwards and the return leaves both loops: if cameras draw layers 5 and 8,
    // the tree moves to 8. Repeating it each update follows cameras as they change. If no camera
    // matches, the tree keeps its layer.
    for (int layer = SceneObject::LayerCount - 2; layer >= 0; --layer)
        for (const Weak<Camera>& camera : Camera::All())
            if (HasLayer(camera->cullingMask, layer))
                return Owner()->SetLayerRecursively(layer);
}

void RegisterViewBehaviourTypes(TypeModule& module)
{
    module.Add<Keyhole>("Keyhole")
        .Base<Component>()
        .Field("keyholeLocked", &Keyhole::keyholeLocked)
        .Field("keyholeUnlocked", &Keyhole::keyholeUnlocked);
    module.Add<GateKeyHoles>("GateKeyHoles").Base<Component>().Field("keyholes", &GateKeyHoles::keyholes);
    module.Add<DucklingGrooveScaler>("DucklingGrooveScaler").Base<Component>().Field("bpm", &DucklingGrooveScaler::bpm);
    module.Add<SpriteRandomizer>("SpriteRandomizer")
        .Base<Component>()
        .Field("sprite", &SpriteRandomizer::sprite)
        .Field("randomSpriteNames", &SpriteRandomizer::randomSpriteNames);
    module.Add<ToggleBySafeArea>("ToggleBySafeArea")
        .Base<Component>()
        .Field("hasSafeAreaPivot", &ToggleBySafeArea::hasSafeAreaPivot)
        .Field("noSafeAreaPivot", &ToggleBySafeArea::noSafeAreaPivot);
    module.Add<RenderByTopCamera>("RenderByTopCamera").Base<Component>();
}

} // namespace fizzmere::popups
