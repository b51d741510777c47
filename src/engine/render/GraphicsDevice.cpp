/*
 * Draws draw lists with OpenGL ES 2 in a single SDL context, made on the given window or on a
 * hidden one. Most of the work goes to the painter: a frame is uploaded first, then drawn, then
 * ended. Draw also keeps a byte description of what it drew, and IsDrawnAlready compares a later
 * list with it until ForgetDrawn is called. KindsOf predicts from a list, without drawing, the
 * kinds of draw that PrepareDraws takes. The GL work needs the context current on the calling
 * thread; LetGo and TakeOn pass it between threads.
 */
#include "engine/render/GraphicsDevice.h"

#include "core/Error.h"
#include "engine/render/CardTexture.h"
#include "engine/render/DrawKinds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Painter.h"
#include "engine/render/PicturesAheadStore.h"
#include "engine/render/Program.h"
#include "engine/render/Screen.h"
#include "engine/render/ShownCalls.h"
#include "engine/render/Shrinking.h"
#include "engine/render/SoftwareDriver.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace fizzmere {

using namespace graphics_device;

namespace {

#if __has_feature(address_sanitizer)
/// The driver keeps a few kilobytes from its start and from compiling shaders, and is unloaded before leaks are sought.
using DriverLeakGuard = __lsan::ScopedDisabler;
#else
// Empty without the sanitizer, so the guards in the methods below cost nothing; the attribute
// silences warnings about guards that are never used.
struct [[maybe_unused]] DriverLeakGuard
{};
#endif

} // namespace

class GraphicsDevice::Context
{
public:
    /// Without a window it makes one that no display shows.
    explicit Context(SDL_Window* window)
    {
        if (!window)
            window = OpenHiddenWindow();
        // A hidden window that failed to open leaves the context null as well, so one check covers
        // both failures and SDL's error text tells them apart.
        context.reset(window ? SDL_GL_CreateContext(window) : nullptr);
        if (!context)
            ThrowDriverError(SDL_GetError());
        // ES 2 alone neither repeats nor mipmaps textures whose sides are not powers of two, and
        // takes indices of at most 16 bits. The query needs a current context, which creating one
        // has just provided.
        for (const char* extension : {"GL_OES_texture_npot", "GL_OES_element_index_uint"})
            if (!SDL_GL_ExtensionSupported(extension))
                ThrowDriverError(fmt::format("the driver lacks {}", extension));
        shownWindow = window;
    }

    void MakeCurrent(bool isCurrent)
    {
        // A null context releases the one that is current on this thread.
        if (SDL_GL_MakeCurrent(shownWindow, isCurrent ? context.get() : nullptr) != 0)
            ThrowDriverError(SDL_GetError());
    }

private:
    static void CloseHiddenWindow(SDL_Window* window)
    {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* OpenHiddenWindow()
    {
        // Both hints must be set before the video subsystem starts, which reads them. The override
        // priority beats an environment variable that names another driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Otherwise SDL would catch interrupt and termination signals and turn them into quit
        // events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return nullptr;
        // SDL applies these attributes when it creates a window, so they have to come first.
        RequestWindowFormat();
        hiddenWindow.reset(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
        return hiddenWindow.get();
    }

    // Members are destroyed in reverse order, so the context goes before the window it was made on
    // and before the video subsystem quits.
    std::unique_ptr<SDL_Window, decltype(&CloseHiddenWindow)> hiddenWindow{nullptr, CloseHiddenWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
    // Not owned here: a window passed in must outlive the context's use.
    SDL_Window* shownWindow = nullptr;
};

void GraphicsDevice::RequestWindowFormat()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
}

GraphicsDevice::GraphicsDevice(SDL_Window* window)
{
    const DriverLeakGuard guard;
    context = std::make_unique<Context>(window);
    painter = std::make_unique<Painter>(window != nullptr);
}

GraphicsDevice::GraphicsDevice() : GraphicsDevice(nullptr) {}

// Defined here because destroying the context needs the complete Context type, which only this
// file has.
GraphicsDevice::~GraphicsDevice() = default;

void GraphicsDevice::LetGo()
{
    const DriverLeakGuard guard;
    // Submits the commands issued so far before the context leaves this thread.
    glFlush();
    context->MakeCurrent(false);
}

// A context can be current on just one thread at a time, so the thread that had it must call LetGo
// first.
void GraphicsDevice::TakeOn()
{
    const DriverLeakGuard guard;
    context->MakeCurrent(true);
}

void GraphicsDevice::TakeAhead(PicturesAhead& ahead)
{
    painter->TakeAhead(std::move(ahead.store));
}

std::vector<DrawKind> GraphicsDevice::KindsOf(const DrawList& list)
{
    // Each texture as its first upload would hold it.
    std::unordered_map<const Texture*, Shrinking> shrinking;
    // Render textures get no entry. Pointers into the map stay valid while it grows, as an
    // unordered_map never moves its elements.
    MeasureShrinking(list, [&shrinking](const Ref<Texture>& texture) -> Shrinking* {
        return dynamic_cast<const RenderTexture*>(texture.Get()) ? nullptr : &shrinking[texture.Get()];
    });
    const auto samplerState = [&shrinking](const Texture& texture) {
        const auto found = shrinking.find(&texture);
        const auto [held, hasMipLevels] =
            CardTexture::FirstUpload(texture, found == shrinking.end() ? Shrinking() : found->second);
        return SamplerStateOf(CardTexture::Repeats(texture), hasMipLevels, held);
    };

    // In the order in which the frame draws them, as the frame picks the kinds that draw its calls among those drawn
    // before.
    std::vector<DrawKind> kinds;
    std::vector<DrawList::Call> parts;
    for (std::size_t index = 0; index < list.Passes().size(); ++index)
    {
        if (!IsPassDrawn(list, index, true, true))
            continue;
        const DrawList::Pass& pass = list.Passes()[index];
        for (const DrawList::Call& whole : ShownCallsOf(list, pass))
            for (const DrawList::Call& call : DrawnCalls(list, whole, parts))
            {
                DrawKind kind{.shading = call.shading,
                              .blend = call.blend,
                              .isOnScreen = !pass.target,
                              .textureCount = call.textureCount};
                // Only the units in use are filled and sorted: with two textures, states 0 and 1.
                // The rest keep their initial values.
                const auto states = std::span(kind.samplerStates).first(call.textureCount);
                std::ranges::transform(call.Textures(), states.begin(),
                                       [&](const Ref<Texture>& texture) { return samplerState(*texture); });
                // The units take the textures in the order of their sampler states.
                std::ranges::sort(states);
                NoteBuilt(KindToDraw(kind, kinds), kinds);
            }
    }
    // Sorted only now, since the picks above depend on drawing order. Removing duplicates needs
    // equal kinds side by side: B, A, B becomes A, B, B and then A, B.
    std::ranges::sort(kinds);
    const auto repeated = std::ranges::unique(kinds);
    kinds.erase(repeated.begin(), repeated.end());
    return kinds;
}

void GraphicsDevice::PrepareDraws(std::span<const DrawKind> kinds, std::stop_token stop)
{
    const DriverLeakGuard guard;
    painter->PrepareDraws(kinds, stop);
}

void GraphicsDevice::Draw(const DrawList& list)
{
    const DriverLeakGuard guard;
    painter->Upload(list, true, true);
    painter->DrawTargets(list);
    painter->DrawScreen(list);
    painter->EndFrame();
    FinishBatch();
    // A new screen is described afresh, so that it does not keep the memory that a busier screen before it took.
    if (const int releases = Graphics::UndrawnPictureReleases(); releases != describedReleases)
    {
        describedReleases = releases;
        // Assigning a new vector gives up the capacity, which the clear below would keep.
        drawnSeen = std::vector<std::byte>();
    }
    // Once drawn, its pictures are on the card as they are now.
    drawnSeen.clear();
    // This callback never stops the description, so a false result comes from the painter, and
    // IsDrawnAlready then answers false until a later Draw succeeds in describing its list.
    isDrawnDescribed = painter->DescribeSeen(list, [this](std::span<const std::byte> bytes) {
        drawnSeen.insert(drawnSeen.end(), bytes.begin(), bytes.end());
        return true;
    });
}

bool GraphicsDevice::IsDrawnAlready(const DrawList& list)
{
    if (!isDrawnDescribed)
        return false;
    // Compared as it is described, which stops at the first difference.
    std::size_t compared = 0;
    return painter->DescribeSeen(list, [this, &compared](std::span<const std::byte> bytes) {
        // The subtraction cannot wrap, as compared never exceeds the stored size. With 10 bytes
        // stored and 8 compared, a piece of 3 is already too long.
        if (bytes.size() > drawnSeen.size() - compared ||
            !std::ranges::equal(bytes, std::span(drawnSeen).subspan(compared, bytes.size())))
            return false;
        // The total is checked at the end as well: a list whose description stops after 8 matching
        // bytes of 10 is a different one.
        compared += bytes.size();
        return true;
    }) && compared == drawnSeen.size();
}

void GraphicsDevice::ForgetDrawn()
{
    isDrawnDescribed = false;
}

void GraphicsDevice::DrawTargets(const DrawList& list)
{
    const DriverLeakGuard guard;
    if (std::ranges::none_of(list.Passes(), [](const DrawList::Pass& pass) { return bool(pass.target); }))
    {
        // The painter's frame is ended even when no pass has a target.
        painter->EndFrame(false);
        return;
    }
    painter->Upload(list, true, false);
    painter->DrawTargets(list);
    painter->EndFrame();
    FinishBatch();
}

int GraphicsDevice::ProgramsBuiltWhileDrawing() const
{
    return painter->ProgramsBuiltWhileDrawing();
}

Vector2Int GraphicsDevice::HeldSize(Texture& texture) const
{
    return painter->HeldSize(texture);
}

Image GraphicsDevice::Capture(const DrawList& list)
{
    Image image(Screen::Width(), Screen::Height());
    const DriverLeakGuard guard;
    painter->Upload(list, false, true);
    painter->DrawScreen(list);
    painter->EndFrame();
    // Waits for the drawing to finish. Rows arrive from the bottom up, and at four bytes a pixel
    // they need no padding under GL's default alignment of four.
    glReadPixels(0, 0, image.Width(), image.Height(), GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    return image;
}

} // namespace fizzmere
