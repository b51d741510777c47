#include "ui/effects/DizzyStars.h"

#include "core/math/Scalar.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::ui {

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
