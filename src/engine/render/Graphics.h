#pragma once

namespace fizzmere {

class DrawList;

/// Turns the scene into a draw list at the end of every frame, whether or not a device shows it.
class Graphics
{
public:
    /// Lets every camera draw. It runs by itself in each frame from the first camera on.
    static void Render();

    /// What the latest frame drew.
    static const DrawList& Frame();
};

} // namespace fizzmere
