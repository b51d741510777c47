#pragma once

#include "tests/support/EngineTest.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere {

class Image;

// These work with any fixture that has a view manager, BootedGameTest included. Points are pixels from the bottom
// left; a name is that of an active object or a component's class, and "A/B" is a B below an A.

void Tap(Vector2 point);
void Tap(std::string_view name);
void PressBack();

/// Steps until no view animates and no fade runs.
void SettleViews();

Image CaptureScreen();

/// Saves the screen as NAME.png in the folder that the variable SCREENSHOTS names, if it is set.
void SaveScreenshot(std::string_view name);

/// A widget on the layer of a view that is shown, so that it is drawn, updated and clicked like the view's own.
Weak<SceneObject> PlaceInView(const Weak<ui::UIView>& view, std::string json);

/// A view that shows nothing, for tests of what happens between two views.
struct PlainScreen : ui::UIView
{};

/// An engine with localization and a view manager, on a screen of 640 x 960, but no booted game.
class ViewTest : public EngineTest
{
protected:
    ViewTest();

    Weak<ui::UIViewManager> views;
};

/// A ViewTest with PlainScreen registered, as "Screen", with its template.
class PlainScreenTest : public ViewTest
{
protected:
    PlainScreenTest();
};

} // namespace fizzmere
