/*
 * Creates star sprites as children of the object and moves them around an ellipse each frame. The
 * list of weak references, not `numStars`, decides the spacing, so later changes to that field do
 * not move the stars.
 */
#include "ui/effects/DizzyStars.h"

#include "core/math/Scalar.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UISprite.h"

#include <string>

namespace fizzmere::ui {

void DizzyStars::Initialize()
{
    for (int index = 0; index < numStars; ++index)
    {
        const Weak<SceneObject> star = SceneObject::Create(std::to_string(index), Owner());
        // Drawn by the camera that draws this object.
        star->SetLayer(Owner()->Layer());
        const Weak<UISprite> sprite = star->AddComponent<UISprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(spriteName);
        stars.push_back(star);
    }
}

void DizzyStars::OnStarted()
{
    if (stars.empty())
        Initialize();
}

void DizzyStars::Update()
{
    const Vector3 radius(GetElementSize(*this) / 2.f, 0.1f);
    const float start = speed * Time::TimeSinceSceneLoad();
    for (std::size_t index = 0; index < stars.size(); ++index)
    {
        // A star that something else took away leaves its place empty.
        const Weak<SceneObject>& star = stars[index];
        if (!star)
            continue;
        // Five stars stand 72 degrees apart, and a second ring of five makes that 36. A lost star
        // still counts, so the others keep their places.
        const float angle = start + static_cast<float>(index) / static_cast<float>(stars.size()) * 2 * pi;
        star->SetLocalScale(Vector3(spriteSize));
        // The depth follows the cosine like the height does, from 0.1 at the top of the ring to
        // -0.1 at the bottom.
        star->SetLocalPosition(radius * Vector3(std::sin(angle), std::cos(angle), std::cos(angle)));
    }
}

} // namespace fizzmere::ui
