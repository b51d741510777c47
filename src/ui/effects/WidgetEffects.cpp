/*
 * Registers a set of small components and carries out their work on the object they sit on or on a
 * target they point at. The mesh modifiers start from the bounds of the MeshData handed to Modify;
 * the gradient rewrites its colours, while the camera follower and the size modifier just read it
 * and act on their targets. The stars and the transform follower work in Update and LateUpdate,
 * the skeleton and mesh helpers on enabling and creation. Targets are weak and tested before use,
 * so an unset one means no effect.
 */
#include "ui/effects/WidgetEffects.h"

#include "core/math/Scalar.h"
#include "core/types/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Time.h"
#include "ui/effects/ColorPulsator.h"
#include "ui/input/UICamera.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::ui {

void RegisterWidgetEffects(TypeModule& module)
{
    module.Add<UIGradient::GradientDirection>("UIGradient.GradientDirection").Names({"Vertical", "Horizontal"});
    module.Add<UIGradient>("UIGradient")
        .Base<UIWidgetModifier>()
        .Property("Color1", &UIGradient::Color1, &UIGradient::SetColor1, Stored{})
        .Property("Color2", &UIGradient::Color2, &UIGradient::SetColor2, Stored{})
        .Property("Direction", &UIGradient::Direction, &UIGradient::SetDirection, Stored{});
    module.Add<ColorPulsator>();
    module.Add<DizzyStars>("GannetUI.DizzyStars")
        .Base<Component>()
        .Field("speed", &DizzyStars::speed)
        .Field("spriteName", &DizzyStars::spriteName)
        .Field("atlas", &DizzyStars::atlas)
        .Field("numStars", &DizzyStars::numStars)
        .Field("spriteSize", &DizzyStars::spriteSize);
    module.Add<UICameraWidgetFollower>("UICameraWidgetFollower")
        .Base<UIWidgetModifier>()
        .Field("targetCamera", &UICameraWidgetFollower::targetCamera);
    module.Add<UIElementTransformFollower>("UIElementTransformFollower")
        .Base<Component>()
        .Field("target", &UIElementTransformFollower::target);
    module.Add<UISizeModifier>("UISizeModifier")
        .Base<UIWidgetModifier>()
        .Field("targetToScale", &UISizeModifier::targetToScale)
        .Field("sizeModifier", &UISizeModifier::sizeModifier);
    module.Add<SpineSetTime>("SpineSetTime").Base<Component>().Field("startTime", &SpineSetTime::startTime);
    module.Add<PolygonMesh>("PolygonMesh").Base<Component>();
}

void UIGradient::Modify(MeshData& data)
{
    const auto [min, max] = data.GetMinMax();
    // The colours are rebuilt from nothing, so that there is exactly one for each vertex, in the
    // order of the vertices.
    data.colors.clear();
    for (const Vector3& vertex : data.verts)
        data.colors.push_back(Lerp(color1, color2,
                                   direction == GradientDirection::Vertical ? InverseLerp(max.y, min.y, vertex.y)
                                                                            : InverseLerp(min.x, max.x, vertex.x)));
}

void DizzyStars::Initialize()
{
    for (int i = 0; i < numStars; ++i)
    {
        // Copies the weak handle out of the vector, since a reference into it would not outlast a
        // later emplace_back that reallocates.
        const Weak<SceneObject> star = stars.emplace_back(SceneObject::Create(std::to_string(i), Owner()));
        star->SetLayer(Owner()->Layer());
        // A size of 1 lets the scale set in Update be the star's size: a spriteSize of 50 gives 50
        // by 50.
        star->AddComponent<UIElement>()->SetSize(Vector2(1));
        const auto sprite = star->AddComponent<UISprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(spriteName);
    }
}

void DizzyStars::Update()
{
    // Half the element's size gives the radii of an ellipse: 100 by 40 gives 50 and 20. The small
    // z radius puts stars at the top and the bottom at different depths.
    const Vector3 radius(GetElementSize(*this) / 2.f, 0.1f);
    // The angle comes straight from the time, not from a running sum, so changing speed while it
    // spins makes the ring jump.
    float angle = speed * Time::TimeSinceSceneLoad();
    for (const Weak<SceneObject>& star : stars)
    {
        star->SetLocalScale(Vector3(spriteSize));
        star->SetLocalPosition(radius * Vector3(std::sin(angle), std::cos(angle), std::cos(angle)));
        // Divides by the stars that exist, not by numStars, so the ring stays even after a second
        // Initialize. Five stars are 72 degrees apart.
        angle += 2 * pi / static_cast<float>(stars.size());
    }
}

void UICameraWidgetFollower::Modify(MeshData& data)
{
    const Weak<UICamera> parent = UICamera::FindCameraForLayer(Owner()->Layer());
    if (!targetCamera || !parent)
        return;
    const auto toViewport = [&](Vector2 offset) {
        return Vector2(parent->CachedCamera()->WorldToViewportPoint(Owner()->Position() + Vector3(offset, 0)));
    };
    const auto [min, max] = data.GetMinMax();
    // The size is the difference of the two projected corners: (0.2, 0.3) and (0.6, 0.8) give
    // (0.4, 0.5).
    targetCamera->viewport = Rect::FromCenter(toViewport({}), toViewport(max) - toViewport(min));
}

void UIElementTransformFollower::LateUpdate()
{
    // The target keeps its own z, so following does not change its depth: an owner at (3, 4, 9)
    // moves a target at z 1 to (3, 4, 1).
    if (target)
        target->SetPosition({Vector2(Owner()->Position()), target->Position().z});
}

void UISizeModifier::Modify(MeshData& data)
{
    const auto [min, max] = data.GetMinMax();
    // The margin is added once to the whole size, not to each side: 80 by 20 with a sizeModifier
    // of (8, 4) gives 88 by 24.
    if (targetToScale)
        targetToScale->SetSizeAndDoLayout(max - min + sizeModifier);
}

void SpineSetTime::OnEnabled()
{
    const auto spine = Owner()->GetComponent<SkeletonPlayer>();
    if (const Ref<TrackEntry> entry = spine && spine->IsValid() ? spine->Tracks().Current(0) : nullptr)
        entry->time = entry->EndTime() * startTime;
}

void PolygonMesh::OnCreated()
{
    Owner()->GetOrAddComponent<MeshRenderer>();
}

} // namespace fizzmere::ui
