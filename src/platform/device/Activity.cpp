/*
 * Keeps three things in step: the engine's paused and focused flags, the events that report them,
 * and the stack of covers over the game. SetFocused is the one gate for focus changes and refuses
 * those that the paused or covered state forbids, so its callers must change that state first. The
 * first Cover takes focus and input and builds one picture, which later covers share; the last
 * Uncover undoes this.
 */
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

struct CoverLayer
{
    std::string caption;
    Ref<CoverScreen> screen;
};

/// A dimmed screen with the caption of the topmost cover in a panel, or that cover's own screen.
class CoverPicture : public Overlay, private CoverScreen::Canvas
{
public:
    std::vector<CoverLayer> layers;

private:
    void Update() override
    {
        // The loop runs over a copy, so nothing a handler does to the input's list can disturb it.
        for (const TakenPress& press : std::vector(Input::TakenPresses().begin(), Input::TakenPresses().end()))
        {
            // Looked up anew for each press, because a handler may uncover its screen. Later
            // presses then go to the cover beneath, or nowhere if that has no screen.
            if (layers.empty() || !layers.back().screen)
                return;
            // This reference keeps the screen alive when its own handler calls Uncover and the
            // layer is popped.
            const Ref<CoverScreen> screen = layers.back().screen;
            // Moves the origin to the centre: on a 1080 by 2340 screen, a press at (540, 1170)
            // arrives as (0, 0).
            if (press.position)
                EngineLog::Guard([&] { screen->Tapped(*press.position - Screen::Size() / 2.f); });
            if (press.key)
                EngineLog::Guard([&] { screen->KeyPressed(*press.key); });
        }
    }

    void Paint() override
    {
        if (!layers.empty() && layers.back().screen)
            return EngineLog::Guard([&] { layers.back().screen->Paint(*this); });
        constexpr int textSize = 24;
        const Vector2 screen = Screen::Size();
        PaintBox(Rect::FromPosition(-screen / 2.f, screen), Color::FromRgba(0x000000B0));
        const Vector2 panel(std::min(screen.x - 32, 480.f), 120);
        PaintBox(Rect::FromPosition(-panel / 2.f, panel), Color::FromRgba(0xF4F4F4FF));
        if (!layers.empty())
            PaintText(layers.back().caption, {0, 0}, {textSize, Color::FromRgba(0x202020FF)});
    }

    void Box(const Rect& box, Color color) override { PaintBox(box, color); }
    void Text(std::string text, Vector2 center, int size, Color color, bool isBold) override
    {
        PaintText(std::move(text), center, {size, color, isBold});
    }
};

Weak<CoverPicture> picture;
int covers = 0;

} // namespace

void Activity::MoveToBackground()
{
    // The focus goes first, because SetFocused does nothing once the engine is paused.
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
    Cover(std::move(caption), nullptr);
}

void Activity::Cover(std::string caption, Ref<CoverScreen> screen)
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
    picture->layers.push_back({std::move(caption), std::move(screen)});
}

void Activity::Uncover()
{
    if (covers == 0)
        return;
    if (picture && !picture->layers.empty())
        picture->layers.pop_back();
    // The count drops before SetFocused, which would otherwise still find the game covered.
    if (--covers > 0)
        return;
    if (picture)
        picture->Owner()->Destroy();
    // Cleared before Resumed, so a handler that covers the game again gets a new picture. The
    // focus then stays away, as IsCovered is true again.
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
