#pragma once

#include "app/PointerEvents.h"
#include "core/math/Vector.h"

#include <memory>
#include <optional>

struct SDL_Window;
union SDL_Event;

namespace fizzmere {
class GraphicsDevice;
}

namespace fizzmere::app {

/// The desktop window: shows the engine's frames, and passes on what the player and the desktop do.
class Window
{
public:
    /// Without a size, a portrait window that fits the display. Throws when there is no display.
    explicit Window(std::optional<Vector2Int> size);
    ~Window();

    /// Handles whatever has happened, first waiting up to `milliseconds` for something to.
    void PumpEvents(int milliseconds);

    /// Call one of these after every frame.
    void Show();
    void SkipFrame();

private:
    void Handle(const SDL_Event& event);
    void HandleWindowChange(int change);
    void UpdateScreenSize();

    SDL_Window* window = nullptr;
    std::unique_ptr<GraphicsDevice> device;
    PointerEvents pointers;
};

} // namespace fizzmere::app
