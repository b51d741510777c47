#include "ui/effects/DizzyStars.h"

#include "core/math/Scalar.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::ui {

void DizzyStars::Initialize()
{
    for (int i = 0; i < numStars; ++i)
    {
        const Weak<SceneObject> star = stars.emplace_back(SceneObject::Create(std::to_string(i), Owner()));
        star->SetLayer(Owner()->Layer());
        star->AddComponent<UIElement>()->SetSize(Vector2(1));
        const auto sprite = star->AddComponent<UISprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(spriteName);
    }
}

void DizzyStars::Update()
{
    const Vector3 radius(GetElementSize(*this) / 2.f, 0.1f);
    float angle = speed * Time::TimeSinceSceneLoad();
    for (const Weak<SceneObject>& star : stars)
    {
        star->SetLocalScale(Vector3(spriteSize));
        star->SetLocalPosition(radius * Vector3(std::sin(angle), std::cos(angle), std::cos(angle)));
        angle += 2 * pi / static_cast<float>(stars.size());
    }
}

} // namespace fizzmere::ui
