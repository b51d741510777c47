#include "platform/device/Activity.h"

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/input/Input.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace fizzmere::platform {
namespace {

/// A dimmed screen with the caption of the topmost cover in a panel.
class CoverPicture : public Overlay
{
public:
    std::vector<std::string> captions;

private:
    void Paint() override
    {
        constexpr int textSize = 24;
        const Vector2 screen = Screen::Size();
        PaintBox(Rect::FromPosition(-screen / 2.f, screen), Color::FromRgba(0x000000B0));
        const Vector2 panel(std::min(screen.x - 32, 480.f), 120);
        PaintBox(Rect::FromPosition(-panel / 2.f, panel), Color::FromRgba(0xF4F4F4FF));
        if (!captions.empty())
            PaintText(captions.back(), {0, 0}, {textSize, Color::FromRgba(0x202020FF)});
    }
};

Weak<CoverPicture> picture;
int covers = 0;

} // namespace

void Activity::MoveToBackground()
{
    SetFocused(false);
    Engine::SetPaused(true);
}

void Activity::MoveToForeground()
{
    if (!Engine::IsPaused())
        return;
    Engine::SetPaused(false);
    EngineLog::Guard([] { Resumed.Raise(); });
    SetFocused(true);
}

void Activity::SetFocused(bool focused)
{
    if (Engine::IsPaused() || Engine::IsFocused() == focused || (focused && IsCovered()))
        return;
    Engine::SetFocused(focused);
    EngineLog::Guard([focused] { FocusChanged.Raise(focused); });
}

void Activity::Cover(std::string caption)
{
    if (covers++ == 0)
    {
        SetFocused(false);
        Input::SetTaken(true);
    }
    if (!picture)
    {
        const Weak<SceneObject> owner = SceneObject::Create("ScreenCover");
        owner->KeepAcrossScenes();
        picture = owner->AddComponent<CoverPicture>();
    }
    picture->captions.push_back(std::move(caption));
}

void Activity::Uncover()
{
    if (covers == 0)
        return;
    if (picture && !picture->captions.empty())
        picture->captions.pop_back();
    if (--covers > 0)
        return;
    if (picture)
        picture->Owner()->Destroy();
    picture = {};
    Input::SetTaken(false);
    EngineLog::Guard([] { Resumed.Raise(); });
    SetFocused(true);
}

bool Activity::IsCovered()
{
    return covers > 0;
}

} // namespace fizzmere::platform
