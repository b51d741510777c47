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

    /// Asks the graphics card to let go of the shipped pictures that its next frame does not draw, before it takes in
    /// that frame's new ones; a later draw decodes them again. For a change of screen behind an opaque fill, so that
    /// the card never holds the pictures of both screens.
    static void ReleaseUndrawnPictures();

    /// How often that has been asked. For the graphics device.
    static int UndrawnPictureReleases();

    /// A host that shows frames on a screen says so before the first frame, and counts each frame that reaches it.
    /// A screen that keeps something in front until the player has seen it asks; without a screen nobody waits.
    static void ExpectShownFrames();
    static void CountShownFrame();
    static bool AreFramesShown();
    static int ShownFrames();
};

} // namespace fizzmere
