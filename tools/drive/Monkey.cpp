#include "tools/drive/Monkey.h"

#include "content/localization/L.h"
#include "core/Error.h"
#include "engine/Engine.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "platform/device/Activity.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "tools/drive/LevelPlayer.h"
#include "tools/drive/SceneSearch.h"
#include "ui/input/UIButton.h"
#include "ui/input/UICamera.h"
#include "ui/text/UILabel.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>

namespace fizzmere::drive {

namespace {

constexpr int StuckFrames = static_cast<int>(Monkey::StuckSeconds * Engine::FramesPerSecond);

constexpr std::array<Vector2Int, 4> screenSizes{{{540, 960}, {540, 1170}, {1280, 720}, {720, 1280}}};

/// The button that a tap there would press says "Quit": the one thing a restless player never confirms.
bool QuitsTheGame(Vector2 point)
{
    const std::optional<RayHit> hit = ui::UICamera::Raycast(point);
    if (!hit || !hit->collider)
        return false;
    const std::string quit = L::Get("Quit");
    for (Weak<SceneObject> object = hit->collider->Owner(); object; object = object->Parent())
    {
        if (!object->GetComponent<ui::UIButton>())
            continue;
        for (const Weak<ui::UILabel>& label : object->GetComponentsInChildren<ui::UILabel>())
            if (label->Text() == quit)
                return true;
        return false;
    }
    return false;
}

std::vector<Weak<ui::UIButton>> ButtonsOnScreen()
{
    std::vector<Weak<ui::UIButton>> buttons;
    for (const Weak<SceneObject>& object : FindActive("UIButton"))
        if (const Weak<ui::UIButton> button = object->GetComponent<ui::UIButton>(); button->IsActiveAndEnabled())
            buttons.push_back(button);
    return buttons;
}

} // namespace

Monkey::Monkey(Driver& driver, std::uint64_t seed) : driver(driver), chance(seed) {}

void Monkey::Run(int actions)
{
    for (int action = 0; action < actions; ++action)
    {
        if (Engine::IsQuitRequested())
            throw Error(fmt::format("The game quit by itself after {} actions", action));
        Act();
        RunFrames(1 + Below(12));
        for (const Weak<SceneObject>& view : FindActive("UIView"))
            viewsSeen.insert(view->Name());
    }
    fmt::print("monkey: {} actions; views seen: {}\n", actions, fmt::join(viewsSeen, ", "));
}

void Monkey::Act()
{
    // On a board that takes taps, mostly play it, so that levels end in every way they can.
    const LevelPlayer::Skill skill = Below(3) == 0 ? LevelPlayer::Skill::Bad : LevelPlayer::Skill::Sensible;
    if (const std::optional<board::Point> cell = LevelPlayer(driver).ChooseCell(skill); cell && Below(100) < 70)
        return LevelPlayer(driver).TapCell(*cell);

    const int roll = Below(100);
    if (roll < 55)
        TapAButton();
    else if (roll < 75)
        TapAnywhere();
    else if (roll < 83)
        Drag();
    else if (roll < 91)
        driver.PressBack();
    else if (roll < 94)
        Resize();
    else if (roll < 97)
        JumpTheClock();
    else if (roll < 99)
        VisitTheBackground();
    else
        Pause();
}

void Monkey::TapAButton()
{
    const std::vector<Weak<ui::UIButton>> buttons = ButtonsOnScreen();
    if (buttons.empty())
        return TapAnywhere();
    const Weak<ui::UIButton>& button = buttons[Below(static_cast<int>(buttons.size()))];
    const std::optional<Vector2> point = ScreenPointOf(*button->Owner());
    if (point)
        Tap(*point);
}

void Monkey::TapAnywhere()
{
    Tap(AnyPoint());
}

void Monkey::Tap(Vector2 point)
{
    if (!QuitsTheGame(point))
        driver.Tap(point);
}

void Monkey::Drag()
{
    const Vector2 from = AnyPoint();
    const Vector2 to = AnyPoint();
    if (!QuitsTheGame(from) && !QuitsTheGame(to))
        driver.Drag(from, to);
}

void Monkey::Resize()
{
    const Vector2Int size = screenSizes[Below(static_cast<int>(screenSizes.size()))];
    Screen::Resize(size.x, size.y);
    RunFrames(1);
}

void Monkey::JumpTheClock()
{
    constexpr std::array<double, 4> jumps{5, 90, 1800, 26 * 3600};
    Time::Skip(jumps[Below(static_cast<int>(jumps.size()))]);
}

void Monkey::VisitTheBackground()
{
    platform::Activity::MoveToBackground();
    if (Below(2) == 0)
        Time::Skip(600);
    platform::Activity::MoveToForeground();
}

/// Watches for a while, as a player does when something moves.
void Monkey::Pause()
{
    RunFrames(Engine::FramesPerSecond * (1 + Below(5)));
}

void Monkey::RunFrames(int count)
{
    for (int frame = 0; frame < count && !Engine::IsQuitRequested(); ++frame)
    {
        driver.RunFrames(1);
        CheckAnswering();
    }
}

void Monkey::CheckAnswering()
{
    framesWithInputOff = ui::UICamera::InputDisabled() ? framesWithInputOff + 1 : 0;
    framesWithoutButtons = ButtonsOnScreen().empty() ? framesWithoutButtons + 1 : 0;
    if (framesWithInputOff > StuckFrames)
        throw Error(fmt::format("Input has been off for {} s", StuckSeconds));
    if (framesWithoutButtons > StuckFrames)
        throw Error(fmt::format("No button has been on the screen for {} s", StuckSeconds));
}

Vector2 Monkey::AnyPoint()
{
    return {static_cast<float>(Below(Screen::Width())), static_cast<float>(Below(Screen::Height()))};
}

} // namespace fizzmere::drive
