#include "cloud/request/CloudUrlGUI.h"

#include "cloud/request/CloudUrl.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::cloud {

void CloudUrlGUI::ShowIfChanged(const PersistableCloudUrlCache& cache)
{
    if (!cache.GetCloudUrl().empty())
        SceneObject::Create("CloudUrl")->AddComponent<CloudUrlGUI>()->cloudUrl = cache.GetCloudUrl();
}

void CloudUrlGUI::Paint()
{
    const TextStyle style{.size = 16, .color = Color(1, 0, 0), .isBold = true};
    constexpr float height = 22;
    const std::string title = "Current cloud url: " + cloudUrl;

    const Vector2 screen = Screen::Size();
    const Vector2 fromTopLeft(0.05f * screen.x, 0.2f * screen.y + 10);
    const Rect bar{fromTopLeft.x - screen.x / 2, screen.y / 2 - fromTopLeft.y - height, WidthOf(title, style.size),
                   height};
    PaintBox(bar, Color(0.2f, 0.2f, 0.2f, 0.5f));
    PaintText(title, bar.Center(), style);
}

} // namespace fizzmere::cloud
