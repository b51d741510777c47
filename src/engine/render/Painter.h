// What draws a frame's lists through the driver: its programs, its textures on the card, and its draws.
#pragma once

#include "core/object/Ref.h"
#include "engine/render/CardTexture.h"
#include "engine/render/DrawList.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/HeldLevelRows.h"
#include "engine/render/KeptPrograms.h"
#include "engine/render/PicturesAheadStore.h"
#include "engine/render/Program.h"
#include "engine/render/ReadyPages.h"
#include "engine/render/Screen.h"
#include "engine/render/ShownCalls.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <unordered_map>
#include <vector>

namespace fizzmere {

/// Programs and buffers go with the context, so only textures are deleted one by one.
class GraphicsDevice::Painter
{
public:
    explicit Painter(bool hasWindow);

    ~Painter();

    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Says which passes the frame draws: into textures, on the screen, or both.
    void Upload(const DrawList& list, bool drawsTargets, bool drawsScreen);

    void DrawTargets(const DrawList& list);

    void DrawScreen(const DrawList& list);

    /// Gives `put` what the screen shows of the list, as bytes, a part at a time: the passes that it sees, their calls
    /// and the corners of their triangles. False when the list draws into a texture or shows one that changed or is new
    /// to the card, whose pixels no bytes tell, and as soon as `put` refuses a part.
    template <typename Put>
    bool DescribeSeen(const DrawList& list, Put put) const
    {
        const auto putValue = [&put](const auto& value) { return put(std::as_bytes(std::span(&value, 1))); };
        const std::span<const DrawList::Pass> passes = list.Passes();
        if (std::ranges::any_of(passes, [](const DrawList::Pass& pass) { return bool(pass.target); }))
            return false;
        if (!putValue(Screen::Size()))
            return false;
        for (const DrawList::Pass& pass : passes.subspan(list.FirstSeenPass()))
        {
            if (!putValue(pass.pixelRect) || !putValue(pass.clearColor.value_or(Color(0, 0, 0, -1))))
                return false;
            for (const DrawList::Call& call : graphics_device::ShownCallsOf(list, pass))
            {
                for (const Ref<Texture>& texture : call.Textures())
                    if (texture->HasChangedRows() || !textures.contains(Weak<Texture>(*texture)) ||
                        !putValue(texture.Get()))
                        return false;
                if (!putValue(call.blend) || !putValue(call.shading) || !putValue(call.indexCount))
                    return false;
                for (const std::uint32_t index : list.Indices().subspan(call.firstIndex, call.indexCount))
                    if (!putValue(list.Vertices()[index]))
                        return false;
            }
        }
        return true;
    }

    int ProgramsBuiltWhileDrawing() const { return programsBuiltWhileDrawing; }

    Vector2Int HeldSize(Texture& texture) const;

    /// The compiler keeps its library of built-in functions, several megabytes, until it is told that no shader follows
    /// for now. Programs are built seldom, and mostly several in one frame, which load the library once: it is told
    /// once the frame has built its programs, before it sends its pictures. A program linked from what the driver gave
    /// back compiles nothing. The heap would keep the library's pages for whatever it hands out next, and the level
    /// that builds a program in its busiest moments would hold them from then on, so the workers give them back.
    void ReleaseCompiler();

    /// Once the frame has been drawn. Closing the first drawn frame's room takes a few milliseconds, as it waits for
    /// the workers: a software driver spends them rasterizing the frame, once it has been given it. A frame that draws
    /// nothing, as one skipped right after the take-over, leaves the room of the first drawn frame to the frame that
    /// draws.
    void EndFrame(bool isDrawn = true);

    /// Before the first frame: the pictures made ahead go to the frame that shows them, and a software driver, which
    /// keeps their textures in this process's memory, gets pages made ready meanwhile for them and for what that frame
    /// builds.
    void TakeAhead(std::unique_ptr<PicturesAhead::Store> store);

private:
    static void Clear(const Color& color);

    void BindScreen();

    void DrawPass(const DrawList& list, const DrawList::Pass& pass);

    /// The kind that draws the call, with the sampler states that its textures have as it is drawn.
    DrawKind KindOf(const DrawList::Call& call, bool isOnScreen,
                    const std::array<int, DrawList::MaxTexturesInACall>& samplerStates) const;

    /// Builds the programs that the frame's draws will pick, in the order in which they pick them: a call of a few
    /// textures may be drawn by a program of more, which another draw of this frame may be the first to need.
    void BuildProgramsOfKindsToDraw(const DrawList& list, bool drawsTargets, bool drawsScreen);

    void DrawCall(const DrawList::Call& call, bool isOnScreen);

    /// A shipped picture can be decoded again whenever a later frame draws it; anything else keeps its card copy.
    void ReleaseUndrawnPictures(const DrawList& list);

    /// Where a frame sends several shipped pictures to the card whole, as when a screen first shows, their levels are
    /// made from their files side by side by the picture workers; the textures of passes that the frame does not draw
    /// wait.
    void PrepareWholeUploads(const DrawList& list, bool drawsTargets, bool drawsScreen);

    /// Has the pages lent to the driver made ready for the next texture whose levels were made ahead, which the draws
    /// that come first leave the workers time for.
    void ReadyNextTexture();

    /// How many bytes the levels that one frame makes ahead may take at most.
    static constexpr std::size_t PreparedBytes = 8 << 20;
    /// A picture that takes no more than a band is made whole by the workers even when it is the largest of its frame,
    /// or the only one, as a glow shown at a new size: whole, it takes no more memory than its band would.
    static constexpr std::size_t MostBytesMadeWholeAlone = graphics_device::BandPixels * sizeof(Pixel);

    /// Levels made ahead for this frame that it did not send go.
    void DropPrepared();

    /// Works out how far the frame's triangles shrink each texture whose size or levels may still change.
    void Measure(const DrawList& list);

    /// Brings the call's textures up to date, with smaller levels where this frame shrinks them far enough.
    std::array<graphics_device::CardTexture*, DrawList::MaxTexturesInACall> RefreshTextures(const DrawList::Call& call);

    /// Binds the call's textures to the units of the kind that draws it, each to a unit of its own sampler state, in
    /// the call's order among those of one state; a unit that none of them takes gets the stand-in of its state, which
    /// no vertex picks. Leaves unit 0 active.
    void BindUnits(const DrawList::Call& call,
                   const std::array<graphics_device::CardTexture*, DrawList::MaxTexturesInACall>& cards,
                   const DrawKind& drawn, graphics_device::Program& program);

    /// The texture that stands in for units that no texture of a call takes, by sampler state; kept, as they are few.
    unsigned int StandIn(int samplerState);

    /// Built when first needed, so that a frame compiles only the shaders that it uses.
    graphics_device::Program& ProgramFor(Shading shading, int textureCount);

    /// A texture of the fewest texels that has the sampler state, bound to the active unit.
    static unsigned int MakeStandIn(int samplerState);

public:
    void PrepareDraws(std::span<const DrawKind> kinds, const std::stop_token& stop);

private:
    /// What the first drawn frame takes in memory besides the pictures made ahead: the driver's compiler, which builds
    /// the frame's programs, its batch of the frame's triangles, the font's texture and the pictures of the frame that
    /// were not made ahead. About 16 MB on the map of a returning player.
    static constexpr std::size_t FirstFrameBytesBesidesPictures = 20 << 20;

    /// What was made ahead for the first frame: taken by it, and let go once the workers are done with the rest.
    std::unique_ptr<PicturesAhead::Store> ahead;
    std::optional<graphics_device::ReadyPages> readyPages;

    bool hasWindow;
    Ref<RenderTexture> offscreen;
    /// By shading and by the number of textures sampled.
    std::array<std::array<graphics_device::Program, DrawList::MaxTexturesInACall + 1>,
               graphics_device::ShadingExpressions.size()>
        programs{};
    std::optional<graphics_device::KeptPrograms> keptPrograms;
    bool isCompilerLoaded = false;
    /// Once a frame has built its programs, it sends its pictures and draws.
    bool isDrawing = false;
    int programsBuiltWhileDrawing = 0;
    std::vector<graphics_device::CardTexture*> prepared;
    /// The kinds drawn so far, in the order of their first draws, and the stand-ins for units that no texture takes.
    std::vector<DrawKind> kindsBuilt;
    /// Those and the kinds that the frame will build, as it works them out before it draws; kept from frame to frame,
    /// so that a frame that builds nothing new takes no memory for them.
    std::vector<DrawKind> kindsToBuild;
    std::unordered_map<int, unsigned int> standIns;
    /// What a call is drawn as, kept from call to call.
    std::vector<DrawList::Call> parts;
    std::unordered_map<Weak<Texture>, graphics_device::CardTexture> textures;
    // The window's device is made on the thread that opens the window, while the game boots on its own and may resize
    // the screen or release pictures meanwhile. So the first frame, when no texture is on the card yet, reads both.
    std::optional<int> undrawnPictureReleases;
    std::optional<Vector2> screenSize;
};

} // namespace fizzmere
