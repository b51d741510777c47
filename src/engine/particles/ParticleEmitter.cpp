#include "engine/particles/ParticleEmitter.h"

#include "core/Error.h"
#include "core/math/Lanes.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/animation/CurveLanes.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

// The lanes' helpers are always inlined, so no call passes their vectors.
#pragma clang diagnostic ignored "-Wpsabi"

namespace fizzmere {
namespace {

constexpr int MostParticles = 1000;

/// The unit vector at the angle. The C library's sincosf gives the cosine and sine that cosf and sinf give, to the bit,
/// from one reduction of the angle.
Vector2 Heading(float degrees)
{
    float sine = 0;
    float cosine = 0;
    sincosf(degrees * degreesToRadians, &sine, &cosine);
    return {cosine, sine};
}

/// Makes the mesh, which holds quads alone, hold `count` of them for SetQuad to write. The triangles of a quad depend
/// on its place alone, so those of the first ones, and the memory of the lists, carry over from the frame before: only
/// the quads that it gains get theirs.
void SizeForQuads(Mesh& mesh, int count)
{
    mesh.SetSubMeshCount(1);
    mesh.stretches.clear();
    if (const int gained = count - mesh.VertexCount() / 4; gained > 0)
    {
        mesh.AddQuads(gained);
        return;
    }
    const auto quads = static_cast<std::size_t>(count);
    mesh.Triangles().resize(6 * quads);
    mesh.vertices.resize(4 * quads);
    mesh.uvs.resize(4 * quads);
    mesh.colors.resize(4 * quads);
}

/// The first `count` of the list, which only grows, and then to all the memory that it has: what it holds past them
/// is written before it is read, and need not be cleared again as it comes back into use.
template <class T>
std::span<T> FirstOf(std::vector<T>& list, std::size_t count)
{
    if (list.size() < count)
    {
        list.resize(count);
        list.resize(list.capacity());
    }
    return std::span(list).first(count);
}

/// For each living particle of the emitter being drawn its quad's sides and its quad's alpha, a column for each. The
/// draw list reads them before the next emitter is drawn, so one list serves them all, kept from frame to frame at the
/// most that it has held, and new emitters need no memory of their own.
std::vector<float>& DrawnColumns()
{
    static std::vector<float> columns;
    return columns;
}

/// The sprites that the latest few emitters to look in a sheet found there, at the places of the names that they
/// looked for. Copies of a few effects start by the dozen, and each takes them rather than searching the sheet again:
/// the list itself, shared, so that a new emitter allocates nothing for it.
struct SheetFinds
{
    Weak<SpriteSheet> sheet;
    std::vector<std::string> names;
    std::shared_ptr<std::vector<const SheetSprite*>> found;
};

struct LatestFinds
{
    std::array<SheetFinds, 8> finds;
    /// The one that the next new search replaces.
    std::size_t next = 0;
};

LatestFinds& KnownFinds()
{
    static LatestFinds known;
    return known;
}

/// The runs of lanes that cover `count` values.
std::size_t RunsFor(std::size_t count)
{
    return (count + LaneCount - 1) / LaneCount * LaneCount;
}

/// The columns of a quad's sides and alpha, each `runs` long, one after the other from `sides` on.
enum SideColumn : std::size_t
{
    AcrossX,
    AcrossY,
    UpX,
    UpY,
    QuadAlpha,
    SideColumnCount,
};

/// Each of `count` living particles' quad's sides and alpha, from its life and its size's and fade's curves there,
/// eight at a time, into the columns from `sides` on. The particles' columns lie one stride apart from `living` on.
[[gnu::always_inline]] inline void MakeSides(float* const living, std::size_t stride, std::size_t count, float lifetime,
                                             float* const sides, const AnimationCurve& sizeOverLife,
                                             const AnimationCurve& alphaOverLife)
{
    using enum ParticleColumns::Field;
    const auto column = [living, stride](ParticleColumns::Field field) { return living + field * stride; };
    const float* const ages = column(Age);
    const float* const rotations = column(Rotation);
    float* const headings = column(HeadingBits);
    float* const rightsX = column(RightX);
    float* const rightsY = column(RightY);
    const float* const scales = column(Scale);
    const float* const widths = column(Width);
    const float* const heights = column(Height);
    const float* const alphas = column(Alpha);
    const std::size_t runs = RunsFor(count);
    float* const acrossX = sides + AcrossX * runs;
    float* const acrossY = sides + AcrossY * runs;
    float* const upX = sides + UpX * runs;
    float* const upY = sides + UpY * runs;
    float* const alpha = sides + QuadAlpha * runs;
    // Without keys the size stays, and the second half of the life fades.
    const bool grows = !sizeOverLife.IsEmpty();
    const bool fadesByHalves = alphaOverLife.IsEmpty();
    CurveLanes growth(sizeOverLife);
    CurveLanes fade(alphaOverLife);
    // The particles' lives run down in their order, so the curves mostly find each run in the span of the run before.
    // Past the last, to the end of its run, the last one's life again, which keeps that run in its span too.
    const float lastLife = ages[count - 1] / lifetime;
    // The first life finds the span to try first.
    if (grows)
        growth.At(ages[0] / lifetime);
    if (!fadesByHalves)
        fade.At(ages[0] / lifetime);
    constexpr Lanes LanePlaces{0, 1, 2, 3, 4, 5, 6, 7};
    for (std::size_t at = 0; at < runs; at += LaneCount)
    {
        Lanes life = LoadLanes(ages + at) / lifetime;
        if (at + LaneCount > count)
            life = Select(LanePlaces < static_cast<float>(count - at), life, Lanes(lastLife));

        // A particle that has turned since its width direction was worked out has it worked out again.
        const LaneWords turned = __builtin_bit_cast(LaneWords, LoadLanes(rotations + at)) !=
                                 __builtin_bit_cast(LaneWords, LoadLanes(headings + at));
        if (__builtin_reduce_or(turned) != 0)
            for (std::size_t lane = 0, each = at; lane < LaneCount && each < count; ++lane, ++each)
                if (turned[lane])
                {
                    const Vector2 right = Heading(-rotations[each]);
                    rightsX[each] = right.x;
                    rightsY[each] = right.y;
                    headings[each] = rotations[each];
                }

        const Lanes rightX = LoadLanes(rightsX + at);
        const Lanes rightY = LoadLanes(rightsY + at);
        const Lanes grown = grows ? growth.At(life) : Lanes(1.f);
        const Lanes scale = LoadLanes(scales + at);
        const Lanes extentX = LoadLanes(widths + at) * scale * grown;
        const Lanes extentY = LoadLanes(heights + at) * scale * grown;
        StoreLanes(acrossX + at, rightX * extentX);
        StoreLanes(acrossY + at, rightY * extentX);
        StoreLanes(upX + at, -rightY * extentY);
        StoreLanes(upY + at, rightX * extentY);
        // Clamp01's steps.
        const Lanes faded = fadesByHalves ? 2.f - 2.f * life : fade.At(life);
        const Lanes clamped = Select(faded < 0.f, Lanes(0.f), Select(faded > 1.f, Lanes(1.f), faded));
        StoreLanes(alpha + at, LoadLanes(alphas + at) * clamped);
    }
}

/// Each of `count` particles from `living` on, whose columns lie one stride apart, falls, slows and moves by its
/// velocity, turns by its spin and ages, by the steps of one particle's.
[[gnu::always_inline]] inline void MoveAll(float* const living, std::size_t stride, std::size_t count, float seconds,
                                           float gravity, float slowing)
{
    using enum ParticleColumns::Field;
    const auto column = [living, stride](ParticleColumns::Field field) { return living + field * stride; };
    float* const positionsX = column(X);
    float* const positionsY = column(Y);
    float* const positionsZ = column(Z);
    float* const velocitiesX = column(VelocityX);
    float* const velocitiesY = column(VelocityY);
    float* const rotations = column(Rotation);
    const float* const spins = column(Spin);
    float* const ages = column(Age);
    const float* const scales = column(Scale);
    for (std::size_t at = 0; at < count; at += LaneCount)
    {
        const auto move = [at](float* value, Lanes by)
                              __attribute__((always_inline)) { StoreLanes(value + at, LoadLanes(value + at) + by); };
        const Lanes fall = gravity * LoadLanes(scales + at) * seconds;
        const Lanes velocityX = LoadLanes(velocitiesX + at) * slowing;
        const Lanes velocityY = (LoadLanes(velocitiesY + at) - fall) * slowing;
        StoreLanes(velocitiesX + at, velocityX);
        StoreLanes(velocitiesY + at, velocityY);
        move(positionsX, velocityX * seconds);
        move(positionsY, velocityY * seconds);
        move(positionsZ, Lanes(0.f));
        move(rotations, LoadLanes(spins + at) * seconds);
        move(ages, Lanes(seconds));
    }
}

template <class Visit>
void VisitEmitters(const SceneObject& object, const Visit& visit)
{
    for (const Ref<Component>& component : object.ComponentList())
        if (auto* const emitter = dynamic_cast<ParticleEmitter*>(component.Get()))
            visit(*emitter);
    for (const Ref<SceneObject>& child : object.ChildList())
        VisitEmitters(*child, visit);
}

} // namespace

template <class Visit>
void ParticleEmitter::ForFamily(const Visit& visit) const
{
    VisitEmitters(*Owner(), visit);
}

void ParticleEmitter::Describe(TypeBuilder<ParticleEmitter>& type)
{
    type.Name("ParticleEmitter")
        .Base<Renderer>()
        .Field("startDelay", &ParticleEmitter::startDelay)
        .Field("duration", &ParticleEmitter::duration)
        .Field("lifetime", &ParticleEmitter::lifetime)
        .Field("loop", &ParticleEmitter::loop)
        .Field("playOnEnable", &ParticleEmitter::playOnEnable)
        .Field("emissionEnabled", &ParticleEmitter::emissionEnabled)
        .Field("worldSpace", &ParticleEmitter::worldSpace)
        .Field("burst", &ParticleEmitter::burst)
        .Field("rate", &ParticleEmitter::rate)
        .Field("sheet", &ParticleEmitter::sheet)
        .Field("sprites", &ParticleEmitter::sprites)
        .Field("colors", &ParticleEmitter::colors)
        .Field("size", &ParticleEmitter::size)
        .Field("speed", &ParticleEmitter::speed)
        .Field("rotation", &ParticleEmitter::rotation)
        .Field("spin", &ParticleEmitter::spin)
        .Field("area", &ParticleEmitter::area)
        .Field("direction", &ParticleEmitter::direction)
        .Field("spread", &ParticleEmitter::spread)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("drag", &ParticleEmitter::drag)
        .Field("sizeOverLife", &ParticleEmitter::sizeOverLife)
        .Field("alphaOverLife", &ParticleEmitter::alphaOverLife);
}

void ParticleEmitter::Play()
{
    ForFamily([](ParticleEmitter& emitter) {
        if (!std::exchange(emitter.paused, false))
            emitter.Begin();
    });
}

void ParticleEmitter::Stop()
{
    ForFamily([](ParticleEmitter& emitter) { emitter.emitting = emitter.paused = false; });
}

void ParticleEmitter::Pause()
{
    ForFamily([](ParticleEmitter& emitter) { emitter.paused = true; });
}

float ParticleEmitter::TotalLifetime() const
{
    float longest = 0;
    ForFamily([&longest](const ParticleEmitter& emitter) {
        longest = std::max(longest, emitter.startDelay + emitter.duration + emitter.lifetime);
    });
    return longest;
}

DrawList::QuadColumns ParticleEmitter::MakeQuads()
{
    using enum ParticleColumns::Field;
    static_assert(ParticleColumns::Run == LaneCount && DrawList::QuadColumns::Run == LaneCount);
    const std::size_t count = LivingCount();
    const std::size_t runs = RunsFor(count);
    float* const sides = FirstOf(DrawnColumns(), SideColumnCount * runs).data();
    // The living fill every column from the same place, one stride apart. The loop takes a few numbers by value, and
    // finds the columns from them.
    float* const living = particles.Column(X) + firstLiving;
    const std::size_t stride = particles.Stride();
    RunInLanes([living, stride, count, lifetime = lifetime, sides, &size = sizeOverLife, &alpha = alphaOverLife]()
                   __attribute__((always_inline)) { MakeSides(living, stride, count, lifetime, sides, size, alpha); });

    const auto of = [living, stride](ParticleColumns::Field field) { return living + field * stride; };
    return {.count = count,
            .centerX = of(X),
            .centerY = of(Y),
            .centerZ = of(Z),
            .acrossX = sides + AcrossX * runs,
            .acrossY = sides + AcrossY * runs,
            .upX = sides + UpX * runs,
            .upY = sides + UpY * runs,
            .textureX = of(U),
            .textureY = of(V),
            .textureWidth = of(UvWidth),
            .textureHeight = of(UvHeight),
            .red = of(Red),
            .green = of(Green),
            .blue = of(Blue),
            .alpha = sides + QuadAlpha * runs};
}

const Mesh* ParticleEmitter::MeshToDraw()
{
    if (Particles().empty())
        return nullptr;
    if (!mesh)
        mesh = New<Mesh>();

    const DrawList::QuadColumns made = MakeQuads();
    SizeForQuads(*mesh, static_cast<int>(made.count));
    for (std::size_t at = 0; at < made.count; ++at)
        mesh->SetQuad(
            static_cast<int>(4 * at),
            {.center = {made.centerX[at], made.centerY[at], made.centerZ[at]},
             .across = {made.acrossX[at], made.acrossY[at]},
             .up = {made.upX[at], made.upY[at]},
             .textureRect = {made.textureX[at], made.textureY[at], made.textureWidth[at], made.textureHeight[at]},
             .color = {made.red[at], made.green[at], made.blue[at], made.alpha[at]}});
    return mesh.Get();
}

void ParticleEmitter::DrawInto(DrawList& list)
{
    const auto& materials = SharedMaterials();
    if (Particles().empty() || materials.empty() || !materials.front())
        return;
    static const Matrix identity(1);
    list.AddQuads(MakeQuads(), worldSpace ? identity : Owner()->LocalToWorld(), *materials.front());
}

Matrix ParticleEmitter::MeshToWorld() const
{
    return worldSpace ? Matrix(1) : Renderer::MeshToWorld();
}

void ParticleEmitter::OnEnabled()
{
    if (playOnEnable)
        Begin();
}

void ParticleEmitter::OnDisabled()
{
    emitting = paused = false;
    particles.Clear();
    firstLiving = 0;
}

void ParticleEmitter::LateUpdate()
{
    if (!IsPlaying())
        return;
    Move(Time::DeltaTime());
    if (emitting)
        RunEmission(Time::DeltaTime());
    previousPosition = Owner()->Position();
}

void ParticleEmitter::Begin()
{
    if (sheet && !SharedMaterial())
        SetSharedMaterial(sheet->SharedMaterial());
    else if (sheet && !SharedMaterial()->MainTexture())
        SharedMaterial()->SetMainTexture(sheet->GetTexture());

    emitting = isBurstDue = true;
    clock = -startDelay;
    particlesOwed = 0;
    previousPosition.reset();
}

void ParticleEmitter::Move(float seconds)
{
    using enum ParticleColumns::Field;
    if (particles.Size() == 0)
        return;
    // Without drag, e to the zero, which is one.
    const float slowing = drag == 0 && std::isfinite(seconds) ? 1.0f : std::exp(-drag * seconds);
    // The loop takes a few numbers by value, and finds the columns from them.
    float* const living = particles.Column(X) + firstLiving;
    const std::size_t end = particles.Size();
    RunInLanes([living, stride = particles.Stride(), count = end - firstLiving, seconds, gravity = gravity, slowing]()
                   __attribute__((always_inline)) { MoveAll(living, stride, count, seconds, gravity, slowing); });
    const float* const ages = particles.Column(Age);
    // The oldest come first and all age alike, so those that have lived out their time are the first ones.
    while (firstLiving < end && ages[firstLiving] >= lifetime)
        ++firstLiving;
    if (2 * firstLiving >= end)
        DropTheDead();
}

void ParticleEmitter::DropTheDead()
{
    particles.DropFirst(firstLiving);
    firstLiving = 0;
}

void ParticleEmitter::RunEmission(float seconds)
{
    const float before = std::exchange(clock, clock + seconds);
    if (clock < 0)
        return;
    if (std::exchange(isBurstDue, false))
        Emit(burst, false);

    particlesOwed += rate * ((loop ? clock : std::min(clock, duration)) - std::max(before, 0.0f));
    const int due = TruncateToInt(particlesOwed);
    particlesOwed -= static_cast<float>(due);
    Emit(due, true);

    if (!loop)
        emitting = clock < duration;
    else if (duration > 0 && clock >= duration)
    {
        clock = Repeat(clock, duration);
        isBurstDue = true;
    }
}

void ParticleEmitter::Emit(int count, bool alongTheWay)
{
    if (!emissionEnabled || lifetime <= 0)
        return;

    count = std::min(count, MostParticles - static_cast<int>(LivingCount()));
    // The dead go first when the list would otherwise move to more memory, which would move them too. A list that
    // the living and the new then fill more than half of grows as a vector does, so that it does not move the
    // living again at every few births; at first, to twice as many as a burst and a lifetime's flow make, as many
    // as the dead may be besides, since effects that start together would otherwise all grow in the same few frames.
    const auto born = static_cast<std::size_t>(std::max(count, 0));
    if (particles.Size() + born > particles.Capacity())
    {
        DropTheDead();
        const auto flowing =
            static_cast<std::size_t>(std::clamp(std::ceil(rate * lifetime), 0.0f, 1.0f * MostParticles));
        const std::size_t expected =
            2 * std::min<std::size_t>(static_cast<std::size_t>(std::max(burst, 0)) + flowing + 1, MostParticles);
        if (const std::size_t kept = particles.Size() + born; 2 * kept > particles.Capacity())
            particles.Reserve(std::max({kept, 2 * particles.Capacity(), expected}));
    }
    // A birth moves nothing, so the emitter stays where it is for all of them, at the same scale, as far from where
    // it was.
    const Matrix* const toWorld = worldSpace && count > 0 ? &Owner()->LocalToWorld() : nullptr;
    const float worldScale = toWorld ? glm::length(Vector2((*toWorld)[0])) : 1.0f;
    // A fast emitter leaves an even trail rather than one clump a frame.
    const bool trails = toWorld && alongTheWay && previousPosition;
    const Vector3 way = trails ? *previousPosition - Vector3((*toWorld)[3]) : Vector3(0);
    for (int i = 0; i < count; ++i)
    {
        if (!trails)
        {
            AddParticle(toWorld, worldScale, nullptr);
            continue;
        }
        const Vector3 back = way * (1 - (i + 1.0f) / count);
        AddParticle(toWorld, worldScale, &back);
    }
}

void ParticleEmitter::AddParticle(const Matrix* toWorld, float worldScale, const Vector3* back)
{
    // Its draws at once, in the order in which it takes them.
    std::array<std::uint64_t, 9> draws;
    Random::Fill(std::span(draws).first(7 + (colors.empty() ? 0 : 1) + (sprites.empty() ? 0 : 1)));
    const std::uint64_t* draw = draws.data();
    const auto pick = [&draw](Vector2 range) { return Random::RangeOf(*draw++, range.x, range.y); };
    const auto place = [&draw](std::size_t count) {
        return static_cast<std::size_t>(Random::RangeOf(*draw++, 0, static_cast<int>(count)));
    };

    Vector3 position;
    position.x = area.x * pick({-0.5f, 0.5f});
    position.y = area.y * pick({-0.5f, 0.5f});
    position.z = 0;
    Vector2 velocity = Heading(direction + spread * pick({-0.5f, 0.5f}));
    velocity *= pick(speed);
    // Its width's direction waits for its first drawing, when it has turned: the default is that of 0 degrees.
    const float turn = pick(rotation);
    const float turning = pick(spin);
    Vector2 extent = Vector2(pick(size));
    const Color color = colors.empty() ? Color::White() : colors[place(colors.size())];
    Rect uvs{0, 0, 1, 1};
    if (!sprites.empty())
    {
        const std::size_t at = place(sprites.size());
        const SheetSprite* sprite = FindSprite(at);
        if (!sprite)
            throw Error(ErrorKind::KeyNotFound, "The sheet of " + Owner()->Path() + " has no sprite " + sprites[at]);
        uvs = sheet->ToUv(sprite->outer);
        extent.y *= sprite->outer.height / sprite->outer.width;
    }
    if (toWorld)
    {
        position = Vector3(*toWorld * Vector4(position, 1));
        velocity = Vector2(*toWorld * Vector4(velocity, 0, 0));
        if (back)
            position += *back;
    }

    using enum ParticleColumns::Field;
    float* const first = particles.Column(X) + particles.Size();
    const std::size_t stride = particles.Stride();
    const auto put = [first, stride](ParticleColumns::Field field, float value) { first[field * stride] = value; };
    put(X, position.x);
    put(Y, position.y);
    put(Z, position.z);
    put(VelocityX, velocity.x);
    put(VelocityY, velocity.y);
    put(Rotation, turn);
    put(Spin, turning);
    put(Age, 0);
    put(Scale, worldScale);
    put(Width, extent.x);
    put(Height, extent.y);
    put(U, uvs.x);
    put(V, uvs.y);
    put(UvWidth, uvs.width);
    put(UvHeight, uvs.height);
    put(Red, color.r);
    put(Green, color.g);
    put(Blue, color.b);
    put(Alpha, color.a);
    // The width's direction at 0 degrees, whose bits the heading holds.
    put(RightX, 1);
    put(RightY, -0.f);
    put(HeadingBits, 0);
    particles.AddWritten();
}

const SheetSprite* ParticleEmitter::FindSprite(std::size_t place) const
{
    if (foundIn.Get() != sheet.Get() || found.size() != sprites.size())
        FindSprites();
    const SheetSprite* sprite = found[place];
    if (sprite && sprite->name == sprites[place])
        return sprite;
    sprite = sheet->Find(sprites[place]);
    // The emitter's own list from now on: those that share it keep what they found.
    if (foundSprites.use_count() > 1)
    {
        foundSprites = std::make_shared<std::vector<const SheetSprite*>>(*foundSprites);
        found = *foundSprites;
    }
    found[place] = sprite;
    return sprite;
}

void ParticleEmitter::FindSprites() const
{
    LatestFinds& known = KnownFinds();
    const auto same = std::ranges::find_if(known.finds, [this](const SheetFinds& finds) {
        // A sheet that has gone is none, and matches no emitter's.
        return finds.sheet && finds.sheet.Get() == sheet.Get() && finds.names == sprites;
    });
    if (same != known.finds.end())
        foundSprites = same->found;
    else
    {
        auto searched = std::make_shared<std::vector<const SheetSprite*>>();
        searched->reserve(sprites.size());
        for (const std::string& name : sprites)
            searched->push_back(sheet->Find(name));
        foundSprites = searched;
        SheetFinds& replaced = known.finds[std::exchange(known.next, (known.next + 1) % known.finds.size())];
        replaced = {.sheet = sheet, .names = sprites, .found = std::move(searched)};
    }
    found = *foundSprites;
    foundIn = sheet;
}

} // namespace fizzmere
