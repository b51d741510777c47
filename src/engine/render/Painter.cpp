// Drawing a frame: bringing its textures to the card, building its programs and drawing its calls.
#include "engine/render/Painter.h"

#include "engine/render/DrawKinds.h"
#include "engine/render/Graphics.h"
#include "engine/render/PictureWorkers.h"
#include "engine/render/PreparedLevels.h"
#include "engine/render/SoftwareDriver.h"
#include "engine/storage/Folders.h"
#include "engine/time/Time.h"

#include <GLES2/gl2.h>

#include <tuple>
#include <unordered_set>

namespace fizzmere {

using namespace graphics_device;

namespace {

void SetBlend(BlendMode blend)
{
    if (blend == BlendMode::Multiply)
        glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    else
        glBlendFunc(GL_ONE, blend == BlendMode::Screen ? GL_ONE_MINUS_SRC_COLOR : GL_ONE_MINUS_SRC_ALPHA);
}

// While a buffer is bound, GL reads these pointer arguments as byte offsets into it.
const void* BufferOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

GraphicsDevice::Painter::Painter(bool hasWindow) : hasWindow(hasWindow)
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    isRasterizedInSoftware = renderer && (std::string_view(renderer).starts_with("llvmpipe") ||
                                          std::string_view(renderer).starts_with("softpipe"));
    std::array<GLuint, 2> buffers{};
    glGenBuffers(buffers.size(), buffers.data());
    // Bound before the attributes are described, since glVertexAttribPointer remembers the array
    // buffer bound at that moment. Upload and PrepareDraws later fill both buffers through their
    // binding points, without naming them, so they must stay bound.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);

    using Vertex = DrawList::Vertex;
    const auto describe = [](Attribute attribute, GLint size, GLenum type, std::size_t offset) {
        // Attributes that are not floats are normalized: a colour byte of 255 reaches the shader
        // as 1.
        glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, sizeof(Vertex), BufferOffset(offset));
        glEnableVertexAttribArray(attribute);
    };
    describe(PositionAttribute, 2, GL_FLOAT, offsetof(Vertex, position));
    describe(UvAttribute, 2, GL_FLOAT, offsetof(Vertex, uv));
    describe(ColorAttribute, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    describe(TextureAttribute, 1, GL_FLOAT, offsetof(Vertex, texture));
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    keptPrograms = KeptPrograms::OfDriver(Folders::Cache() / "programs");
}

GraphicsDevice::Painter::~Painter()
{
    for (const auto& [state, name] : standIns)
        glDeleteTextures(1, &name);
}

// Readies what the frame needs before its first draw: old textures go, sizes are measured,
// pictures are prepared, programs are built, and then the vertices and indices are sent.
// DrawTargets and DrawScreen draw from the buffers filled here, so they must follow with the same
// list, and EndFrame comes after them.
void GraphicsDevice::Painter::Upload(const DrawList& list, bool drawsTargets, bool drawsScreen)
{
    // A shipped picture can be decoded again whenever a later frame draws it.
    const int frame = Time::FrameCount();
    // The null test comes first, as the key of a destroyed texture cannot be asked whether it is
    // shipped. A live texture that is not shipped keeps its entry however long it goes undrawn.
    std::erase_if(textures, [frame](const auto& entry) {
        return !entry.first ||
               (entry.first->IsShipped() && frame - entry.second.lastListedFrame > GraphicsDevice::UndrawnFramesKept);
    });
    if (const int asked = Graphics::UndrawnPictureReleases(); asked != undrawnPictureReleases)
    {
        // The count is stored in the same step that tests the earlier one, so a request is
        // answered at most once, however many frames follow it.
        if (std::exchange(undrawnPictureReleases, asked))
            ReleaseUndrawnPictures(list);
    }
    // A window of another size shows the pictures at other scales.
    if (Screen::Size() != screenSize)
    {
        // The exchange gives the size held before. In the first frame there is none, so the size
        // is noted and no card has to choose again.
        if (std::exchange(screenSize, Screen::Size()))
            for (auto& [texture, card] : textures)
                card.ChooseSizeAgain();
    }
    // Comes before the uploads are chosen, so that the cards have noted this frame's need when
    // they are asked for their next upload.
    Measure(list);
    PrepareWholeUploads(list, drawsTargets, drawsScreen);
    // While the workers make pictures ready, the compiler builds what the frame draws them with. Its library goes
    // before the frame's pictures come, so that the frame never holds both: as the board first shows, the program
    // of a few textures that its pieces need would otherwise load it beside their pictures.
    isDrawing = false;
    BuildProgramsOfKindsToDraw(list, drawsTargets, drawsScreen);
    ReleaseCompiler();
    // From here on ProgramFor counts what it builds in programsBuiltWhileDrawing, which then shows
    // the programs that the step above did not foresee.
    isDrawing = true;
    // One buffer holds the vertices of the whole frame, and calls find their part by their first
    // index.
    glBufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size_bytes(), list.Indices().data(), GL_STREAM_DRAW);
    ReadyNextTexture();
}

void GraphicsDevice::Painter::DrawTargets(const DrawList& list)
{
    for (const DrawList::Pass& pass : list.Passes())
    {
        if (!pass.target)
            continue;
        // A target gets its entry here if it has none yet. These passes run before the screen's,
        // so the screen can sample what they drew.
        textures[pass.target].BindForDrawing(*pass.target);
        DrawPass(list, pass);
    }
}

void GraphicsDevice::Painter::DrawScreen(const DrawList& list)
{
    BindScreen();
    // A pass leaves its own rectangle as the scissor, which would confine the clear to that part
    // of the screen. The clear also has to come before the alpha mask closes, because the mask
    // holds for clears too and alpha would not become 1.
    glScissor(0, 0, Screen::Width(), Screen::Height());
    Clear({0, 0, 0, 1});

    // A window whose alpha fell below 1 would let the desktop shine through.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    // What a screen in front of everything covers costs no drawing.
    const std::span<const DrawList::Pass> passes = list.Passes();
    for (const DrawList::Pass& pass : passes.subspan(list.FirstSeenPass()))
        if (!pass.target)
            DrawPass(list, pass);
    // The mask outlasts the frame, and both the targets and the next clear need to write alpha.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

Vector2Int GraphicsDevice::Painter::HeldSize(Texture& texture) const
{
    // Found without operator[], so that asking adds no entry. A texture that has none gives the
    // size (0, 0).
    const auto card = textures.find(Weak<Texture>(texture));
    return card == textures.end() ? Vector2Int() : card->second.HeldSize();
}

void GraphicsDevice::Painter::ReleaseCompiler()
{
    // Costs nothing when no compiler was loaded. Linked programs go on working after the release,
    // and GL loads the compiler again when a shader is next compiled.
    if (!std::exchange(isCompilerLoaded, false))
        return;
    glReleaseShaderCompiler();
    ReturnFreedPagesSoon();
}

void GraphicsDevice::Painter::EndFrame(bool isDrawn)
{
    isDrawing = false;
    // Flushed before the compiler and the ready pages go, so that the commands queued so far are
    // handed to the driver while both are still there.
    if (isRasterizedInSoftware && (isCompilerLoaded || (isDrawn && readyPages)))
        glFlush();
    ReleaseCompiler();
    DropPrepared();
    // Kept over frames that end undrawn, so that the pages still serve the first frame that is
    // drawn.
    if (isDrawn)
        readyPages.reset();
    // The driver lets go of a deleted texture once the batch that sampled it is taken up again, in the next frame.
    if (lentStorageFreedAt && Time::FrameCount() > *lentStorageFreedAt)
    {
        // Storage freed in frame 50 is answered at the end of frame 51 at the earliest, and once,
        // as the mark is cleared here.
        lentStorageFreedAt.reset();
        ReturnFreedPagesSoon();
    }
}

void GraphicsDevice::Painter::TakeAhead(std::unique_ptr<PicturesAhead::Store> store)
{
    // The store may be null, which drops the one held before. Pages are readied just for a
    // software driver and a store that holds bytes, with room added for what else the first frame
    // takes.
    ahead = std::move(store);
    if (ahead && isRasterizedInSoftware && ahead->Bytes() > 0)
        readyPages.emplace(ahead->Bytes() + FirstFrameBytesBesidesPictures);
}

void GraphicsDevice::Painter::Clear(const Color& color)
{
    // Reaches no further than the scissor rectangle and the colour mask allow, so callers set both
    // beforehand.
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GraphicsDevice::Painter::BindScreen()
{
    if (hasWindow)
    {
        BindFramebuffer(0);
        return;
    }
    // Without a window a texture of the screen's size stands in for it and is made anew when that
    // size changes. Once nothing holds the old one, its key in textures is null and a later Upload
    // drops the entry.
    if (!offscreen || offscreen->Size() != Screen::Size())
        offscreen = New<RenderTexture>(Screen::Width(), Screen::Height());
    textures[offscreen].BindForDrawing(*offscreen);
}

void GraphicsDevice::Painter::DrawPass(const DrawList& list, const DrawList::Pass& pass)
{
    const glm::ivec4 area(pass.pixelRect.x, pass.pixelRect.y, pass.pixelRect.width, pass.pixelRect.height);
    glViewport(area[0], area[1], area[2], area[3]);
    glScissor(area[0], area[1], area[2], area[3]);
    // When a call covers the whole viewport, drawing starts with it: if it is call 3, calls 0 to 2
    // and the clear are left out, as nothing of them would show.
    const std::optional<std::size_t> over = CallOverTheViewport(list, pass);
    if (pass.clearColor && !over)
        Clear(*pass.clearColor);

    // BuildProgramsOfKindsToDraw splits calls through the same DrawnCalls, so the programs it
    // readied fit the parts drawn here. A change to the split has to reach both.
    for (const DrawList::Call& whole : list.CallsOf(pass).subspan(over.value_or(0)))
        for (const DrawList::Call& call : DrawnCalls(list, whole, parts))
            DrawCall(call, !pass.target);
}

DrawKind GraphicsDevice::Painter::KindOf(const DrawList::Call& call, bool isOnScreen,
                                         const std::array<int, DrawList::MaxTexturesInACall>& samplerStates) const
{
    DrawKind kind{
        .shading = call.shading, .blend = call.blend, .isOnScreen = isOnScreen, .textureCount = call.textureCount};
    // Sorted, so that calls whose textures differ just in order share a kind: the states {5, 2}
    // and {2, 5} both become {2, 5}. BindUnits later matches textures to units by state, not by
    // position.
    std::copy_n(samplerStates.begin(), call.textureCount, kind.samplerStates.begin());
    std::sort(kind.samplerStates.begin(), kind.samplerStates.begin() + call.textureCount);
    return kind;
}

void GraphicsDevice::Painter::BuildProgramsOfKindsToDraw(const DrawList& list, bool drawsTargets, bool drawsScreen)
{
    std::vector<DrawKind>& kinds = kindsToBuild;
    // A rehearsal of the frame on a copy of the kinds built so far. Noting into the copy lets
    // KindToDraw choose as it will in DrawCall, while kindsBuilt keeps just what was really drawn.
    kinds.assign(kindsBuilt.begin(), kindsBuilt.end());
    const auto build = [&](const DrawList::Pass& pass) {
        for (const DrawList::Call& whole : ShownCallsOf(list, pass))
            for (const DrawList::Call& call : DrawnCalls(list, whole, parts))
            {
                std::array<int, DrawList::MaxTexturesInACall> states{};
                // The textures are not refreshed until DrawCall, so SamplerState could still tell
                // of an earlier frame; this asks for the state at the coming bind.
                for (int i = 0; i < call.textureCount; ++i)
                    states[i] = textures[call.textures[i]].SamplerStateToBind(*call.textures[i]);
                const DrawKind drawn = KindToDraw(KindOf(call, !pass.target, states), kinds);
                NoteBuilt(drawn, kinds);
                ProgramFor(drawn.shading, drawn.textureCount);
            }
    };
    // As the frame draws them: into textures first, then on the screen.
    const std::span<const DrawList::Pass> passes = list.Passes();
    // The order counts, since KindToDraw chooses among the kinds noted so far, and another order
    // could lead to other programs than the draws ask for.
    for (std::size_t index = 0; index < passes.size(); ++index)
        if (passes[index].target && IsPassDrawn(list, index, drawsTargets, drawsScreen))
            build(passes[index]);
    for (std::size_t index = 0; index < passes.size(); ++index)
        if (!passes[index].target && IsPassDrawn(list, index, drawsTargets, drawsScreen))
            build(passes[index]);
}

void GraphicsDevice::Painter::DrawCall(const DrawList::Call& call, bool isOnScreen)
{
    // Refreshing comes first: it settles the sampler states that the kind is made from, and it
    // binds textures on unit 0, which would undo the work of BindUnits.
    const std::array<CardTexture*, DrawList::MaxTexturesInACall> cards = RefreshTextures(call);
    std::array<int, DrawList::MaxTexturesInACall> states{};
    for (int i = 0; i < call.textureCount; ++i)
        states[i] = cards[i]->SamplerState();
    const DrawKind drawn = KindToDraw(KindOf(call, isOnScreen, states), kindsBuilt);
    NoteBuilt(drawn, kindsBuilt);
    Program& program = ProgramFor(drawn.shading, drawn.textureCount);
    glUseProgram(program.name);
    SetBlend(call.blend);
    BindUnits(call, cards, drawn, program);
    // The offset is in bytes: a call whose first index is 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indexCount), GL_UNSIGNED_INT,
                   BufferOffset(call.firstIndex * sizeof(std::uint32_t)));
}

void GraphicsDevice::Painter::ReleaseUndrawnPictures(const DrawList& list)
{
    std::unordered_set<const Texture*> drawn;
    for (const DrawList::Call& call : list.Calls())
        for (int unit = 0; unit < call.textureCount; ++unit)
            drawn.insert(call.textures[unit].Get());
    // Upload has just erased the entries whose texture is gone, so the keys can be followed here
    // without a test.
    const std::size_t released = std::erase_if(textures, [&drawn](const auto& entry) {
        return entry.first->IsShipped() && !drawn.contains(entry.first.Get());
    });
    // A software driver holds on to a deleted texture until it begins its next batch, which would be in this
    // frame's draws, after the frame has built its programs and made its pictures ready. The screen's clear begins
    // it now, so that the pictures of the screen before are gone first; the frame clears the screen again.
    if (released > 0 && isRasterizedInSoftware)
    {
        BindScreen();
        glScissor(0, 0, Screen::Width(), Screen::Height());
        Clear({0, 0, 0, 1});
        ReturnFreedPagesSoon();
    }
    // What a screen before enlarged, the new one may show smaller again.
    for (auto& [texture, card] : textures)
        card.ChooseSizeAgain();
}

void GraphicsDevice::Painter::PrepareWholeUploads(const DrawList& list, bool drawsTargets, bool drawsScreen)
{
    std::vector<std::tuple<CardTexture*, Ref<Texture>, Vector2Int, bool>> uploads;
    const std::span<const DrawList::Pass> passes = list.Passes();
    for (std::size_t index = 0; index < passes.size(); ++index)
    {
        if (!IsPassDrawn(list, index, drawsTargets, drawsScreen))
            continue;
        for (const DrawList::Call& call : ShownCallsOf(list, passes[index]))
            for (int unit = 0; unit < call.textureCount; ++unit)
            {
                // Both lists point at cards inside the map, so no entry may be erased until
                // DropPrepared has emptied the list.
                CardTexture& card = textures[call.textures[unit]];
                // Several calls may draw the same texture; its card is taken up once, whether it
                // waits in uploads or is already prepared.
                const bool isListed =
                    std::ranges::any_of(uploads, [&](const auto& u) { return std::get<0>(u) == &card; }) ||
                    std::ranges::find(prepared, &card) != prepared.end();
                if (isListed)
                    continue;
                const auto upload = card.NextWholeUpload(*call.textures[unit]);
                if (!upload)
                    continue;
                // A picture made ahead is adopted at once and does not count against the budget
                // below. The store has to hold it in the very size that the card asks for now.
                if (auto madeAhead = ahead ? ahead->Take(*call.textures[unit], upload->first) : std::nullopt)
                {
                    card.Adopt(std::move(madeAhead->first), LevelBytes(upload->first, upload->second),
                               std::move(madeAhead->second));
                    prepared.push_back(&card);
                }
                else
                    uploads.emplace_back(&card, call.textures[unit], upload->first, upload->second);
            }
    }
    if (ahead && ahead->LetGo())
        ahead.reset();
    // The largest goes to the card from its file a band at a time, as the frame draws it, unless it is small; the
    // others are made whole, which memory holds besides the card's copy until they are sent, so only as many as fit
    // in a budget.
    const auto bytes = [](const auto& upload) { return LevelBytes(std::get<2>(upload), std::get<3>(upload)); };
    const auto largest = std::ranges::max_element(uploads, {}, bytes);
    std::size_t held = 0;
    // A picture that does not fit is passed over, and a smaller one after it may still be taken.
    // With a budget of 10 and uploads of 12, 6, 5 and 4, the 12 is left to its draw, 6 is taken, 5
    // would make 11 and is left, and 4 fills the budget.
    for (auto upload = uploads.begin(); upload != uploads.end(); ++upload)
        if ((upload != largest || bytes(*upload) <= MostBytesMadeWholeAlone) && held + bytes(*upload) <= PreparedBytes)
        {
            held += bytes(*upload);
            auto& [card, texture, size, withMipLevels] = *upload;
            card->Prepare(texture, size, withMipLevels);
            prepared.push_back(card);
        }
}

void GraphicsDevice::Painter::ReadyNextTexture()
{
    if (!readyPages)
        return;
    // Takes the first prepared card that still holds bytes, so cards already sent are skipped.
    // RefreshTextures calls this before and after it sends one.
    const auto next = std::ranges::find_if(prepared, [](const CardTexture* card) { return card->PreparedBytes() > 0; });
    if (next != prepared.end())
        readyPages->ReadyAhead((*next)->PreparedBytes());
}

void GraphicsDevice::Painter::DropPrepared()
{
    // Cards that were prepared but not drawn give up their memory here as well. The pointers are
    // gone before the next Upload erases entries.
    for (CardTexture* card : prepared)
        card->DropPrepared();
    prepared.clear();
}

void GraphicsDevice::Painter::Measure(const DrawList& list)
{
    // Cleared on every card, so that no measure of an earlier frame mixes with this one.
    for (auto& [texture, card] : textures)
        card.shrinking = {};
    MeasureShrinking(list, [this](const Ref<Texture>& texture) -> Shrinking* {
        CardTexture& card = textures[texture];
        // The stamp is set for listed textures even when they need no measuring, as it decides
        // when Upload lets a shipped picture go. Null tells MeasureShrinking to skip the texture.
        card.lastListedFrame = Time::FrameCount();
        return card.NeedsMeasuring(*texture) ? &card.shrinking : nullptr;
    });
    // Cards not listed in this frame were just cleared, so they have nothing to note and keep the
    // need they had.
    for (auto& [texture, card] : textures)
        if (texture && card.lastListedFrame == Time::FrameCount())
            card.NoteNeed(*texture, Time::FrameCount());
}

std::array<CardTexture*, DrawList::MaxTexturesInACall>
GraphicsDevice::Painter::RefreshTextures(const DrawList::Call& call)
{
    std::array<CardTexture*, DrawList::MaxTexturesInACall> cards{};
    glActiveTexture(GL_TEXTURE0);
    for (int i = 0; i < call.textureCount; ++i)
    {
        cards[i] = &textures[call.textures[i]];
        // Asked before the bind, which sends the prepared bytes, so that afterwards the card could
        // no longer tell.
        const bool isSent = cards[i]->PreparedBytes() > 0;
        // What the frame took from the room since the texture's pages were asked for, as the driver compiling a
        // shader, moved the texture past them.
        if (isSent)
            ReadyNextTexture();
        cards[i]->BindForReading(*call.textures[i]);
        // Must follow the bind, since mip levels are added to the texture bound at the time.
        if (cards[i]->NeedsMipLevels())
            cards[i]->AddMipLevels(*call.textures[i]);
        if (isSent)
            ReadyNextTexture();
    }
    return cards;
}

void GraphicsDevice::Painter::BindUnits(const DrawList::Call& call,
                                        const std::array<CardTexture*, DrawList::MaxTexturesInACall>& cards,
                                        const DrawKind& drawn, Program& program)
{
    std::array<bool, DrawList::MaxTexturesInACall> isBound{};
    std::array<float, DrawList::MaxTexturesInACall> unitOfTexture = program.unitOfTexture;
    for (int unit = drawn.textureCount - 1; unit >= 0; --unit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        const int state = drawn.samplerStates[unit];
        // Units of one state take the call's textures of that state in order, the last unit the last texture.
        int texture = -1;
        for (int i = call.textureCount - 1; i >= 0 && texture < 0; --i)
            if (!isBound[i] && cards[i]->SamplerState() == state)
                texture = i;
        if (texture < 0)
        {
            // A kind may have more units than the call has textures. A spare unit gets a texture
            // of the state that the kind names, so that the draw stays of that kind.
            glBindTexture(GL_TEXTURE_2D, StandIn(state));
            continue;
        }
        isBound[texture] = true;
        glBindTexture(GL_TEXTURE_2D, cards[texture]->Name());
        unitOfTexture[texture] = static_cast<float>(unit);
    }
    // Uniforms belong to the program and last between draws, so they are sent just when they
    // change. The program has to be in use by now, as glUniform1fv writes to the current one.
    if (unitOfTexture != program.unitOfTexture)
    {
        program.unitOfTexture = unitOfTexture;
        glUniform1fv(program.unitOfTextureLocation, call.textureCount, unitOfTexture.data());
    }
}

GLuint GraphicsDevice::Painter::StandIn(int samplerState)
{
    const auto [found, isNew] = standIns.try_emplace(samplerState);
    if (isNew)
    {
        // Making a texture binds it on unit 0, which may already hold a texture of the current
        // draw, so the active unit and that binding are read first and put back. These queries run
        // once per sampler state.
        GLint active = GL_TEXTURE0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        glActiveTexture(GL_TEXTURE0);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        found->second = MakeStandIn(samplerState);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
        glActiveTexture(static_cast<GLenum>(active));
    }
    return found->second;
}

Program& GraphicsDevice::Painter::ProgramFor(Shading shading, int textureCount)
{
    const auto index = static_cast<std::size_t>(shading);
    Program& program = At(At(programs, index), textureCount);
    // A name of 0 marks a program not built yet; later calls with the same shading and texture
    // count get the stored one. The compiler flag goes along so that ReleaseCompiler can tell
    // whether there is anything to release.
    if (!program.name)
    {
        programsBuiltWhileDrawing += isDrawing ? 1 : 0;
        program = BuildProgram(At(ShadingExpressions, index), textureCount, keptPrograms, isCompilerLoaded);
    }
    return program;
}

GLuint GraphicsDevice::Painter::MakeStandIn(int samplerState)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const GLint wrap = (samplerState & Repeating) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const bool hasMipLevels = samplerState & WithMipLevels;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, hasMipLevels ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    // 3 is the smallest size that is no power of two: a state with just the width a power of two
    // gives a texture of 2 by 3.
    Vector2Int size((samplerState & PowerOfTwoWidth) ? 2 : 3, (samplerState & PowerOfTwoHeight) ? 2 : 3);
    const std::vector<Pixel> white(static_cast<std::size_t>(size.x) * size.y, Pixel{255, 255, 255, 255});
    // A mipmapped texture is complete only with its levels down to 1 by 1, and an incomplete one
    // samples as black. Both 2 by 2 and 3 by 2 need one further level. The white pixels of the
    // largest level are enough for the smaller ones.
    for (int level = 0;; ++level)
    {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
        if (!hasMipLevels || size == Vector2Int(1, 1))
            break;
        size = {std::max(1, size.x / 2), std::max(1, size.y / 2)};
    }
    return name;
}

// Draws a speck with each kind, so that its program and the driver's work for that state are done
// before a frame needs them. It replaces the contents of the shared vertex and index buffers, so
// it must not run between Upload and the frame's draws.
void GraphicsDevice::Painter::PrepareDraws(std::span<const DrawKind> kinds, const std::stop_token& stop)
{
    // One triangle over a viewport of a few pixels in the corner, which the next frame clears, or in a texture of
    // its own for the draws into textures.
    constexpr int Side = 4;
    const Pixel white{255, 255, 255, 255};
    const std::array<DrawList::Vertex, 3> speck{
        {{{-1, -1}, {0, 0}, white}, {{1, -1}, {1, 0}, white}, {{-1, 1}, {0, 1}, white}}};
    const std::array<std::uint32_t, 3> corners{0, 1, 2};
    glBufferData(GL_ARRAY_BUFFER, sizeof(speck), speck.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STREAM_DRAW);

    GLuint target = 0;
    GLuint targetFramebuffer = 0;
    // Binding another framebuffer waits for the driver to rasterize what went before, so the specks of each go
    // together: those on the window first, then those in the texture.
    std::optional<GLuint> bound;
    const auto isOnWindow = [this](const DrawKind& kind) { return kind.isOnScreen && hasWindow; };
    std::vector<const DrawKind*> ordered;
    // Two sweeps group the kinds and keep their given order within each group.
    for (const bool onWindow : {true, false})
        for (const DrawKind& kind : kinds)
            if (isOnWindow(kind) == onWindow)
                ordered.push_back(&kind);
    for (const DrawKind* const next : ordered)
    {
        const DrawKind& kind = *next;
        // Asked between draws, so a stop leaves the loop with whole draws behind it and the
        // cleanup below still runs.
        if (stop.stop_requested())
            break;
        // Made when the first kind needs it, so kinds that all go to the window cost no texture or
        // framebuffer.
        if (!isOnWindow(kind) && !targetFramebuffer)
        {
            glActiveTexture(GL_TEXTURE0);
            target = MakeStandIn(SamplerStateOf(false, false, {Side, Side}));
            glGenFramebuffers(1, &targetFramebuffer);
            BindFramebuffer(targetFramebuffer);
            bound = targetFramebuffer;
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        }
        if (const GLuint framebuffer = isOnWindow(kind) ? 0 : targetFramebuffer; bound != framebuffer)
        {
            BindFramebuffer(framebuffer);
            bound = framebuffer;
        }
        glViewport(0, 0, Side, Side);
        glScissor(0, 0, Side, Side);
        // The screen's alpha is never painted.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, kind.isOnScreen ? GL_FALSE : GL_TRUE);
        glUseProgram(ProgramFor(kind.shading, kind.textureCount).name);
        SetBlend(kind.blend);
        for (int unit = kind.textureCount - 1; unit >= 0; --unit)
        {
            const GLuint standIn = StandIn(kind.samplerStates[unit]);
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, standIn);
        }
        // Noted as drawn, so that KindToDraw can choose it for the calls of later frames.
        NoteBuilt(kind, kindsBuilt);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(corners.size()), GL_UNSIGNED_INT, BufferOffset(0));
    }
    // The mask and the framebuffer are put back for the next frame, whose clear has to write
    // alpha.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    BindFramebuffer(0);
    // GL ignores the name 0 in both deletions, so they also hold when no kind needed the texture.
    glDeleteFramebuffers(1, &targetFramebuffer);
    glDeleteTextures(1, &target);
    ReleaseCompiler();
}

} // namespace fizzmere
