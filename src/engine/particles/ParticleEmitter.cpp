#include "engine/particles/ParticleEmitter.h"

#include "core/Error.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <bit>

namespace fizzmere {
namespace {

constexpr int MostParticles = 1000;

float Pick(Vector2 range)
{
    return Random::Range(range.x, range.y);
}

template <class T>
const T& Pick(const std::vector<T>& choices)
{
    return choices[Random::Range(0, static_cast<int>(choices.size()))];
}

Vector2 Heading(float degrees)
{
    return {std::cos(degrees * degreesToRadians), std::sin(degrees * degreesToRadians)};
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

void TurnTowardsRotation(Particle& particle)
{
    particle.right = Heading(-particle.rotation);
    particle.headingBits = std::bit_cast<std::uint32_t>(particle.rotation);
}

void ChangeSpace(Particle& particle, const Matrix& matrix)
{
    particle.position = Vector3(matrix * Vector4(particle.position, 1));
    particle.velocity = Vector2(matrix * Vector4(particle.velocity, 0, 0));
    particle.scale *= glm::length(Vector2(matrix[0]));
}

} // namespace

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
    for (const Weak<ParticleEmitter>& emitter : Family())
    {
        if (!std::exchange(emitter->paused, false))
            emitter->Begin();
    }
}

void ParticleEmitter::Stop()
{
    for (const Weak<ParticleEmitter>& emitter : Family())
        emitter->emitting = emitter->paused = false;
}

void ParticleEmitter::Pause()
{
    for (const Weak<ParticleEmitter>& emitter : Family())
        emitter->paused = true;
}

void ParticleEmitter::SetWorldSpace(bool value)
{
    if (std::exchange(worldSpace, value) == value)
        return;
    for (Particle& particle : Living())
        ChangeSpace(particle, worldSpace ? Owner()->LocalToWorld() : Owner()->WorldToLocal());
}

float ParticleEmitter::TotalLifetime() const
{
    float longest = 0;
    for (const Weak<ParticleEmitter>& emitter : Family())
        longest = std::max(longest, emitter->startDelay + emitter->duration + emitter->lifetime);
    return longest;
}

std::span<const Quad> ParticleEmitter::MakeQuads()
{
    // The curves over all the particles at once, in their order, in which their lives run down.
    const std::span<Particle> living = Living();
    const std::size_t count = living.size();
    const std::span<float> values = FirstOf(lifeValues, 3 * count);
    const std::span<float> life = values.first(count);
    const std::span<float> growth = values.subspan(count, count);
    const std::span<float> alpha = values.subspan(2 * count);
    for (std::size_t at = 0; at < count; ++at)
        life[at] = living[at].age / lifetime;
    if (sizeOverLife.IsEmpty())
        std::ranges::fill(growth, 1.0f);
    else
        sizeOverLife.Evaluate(life, growth);
    if (alphaOverLife.IsEmpty())
        std::ranges::transform(life, alpha.begin(), [](float each) { return 2 - 2 * each; });
    else
        alphaOverLife.Evaluate(life, alpha);

    const std::span<Quad> made = FirstOf(quads, count);
    for (std::size_t at = 0; at < count; ++at)
    {
        Particle& particle = living[at];
        const Vector2 extent = particle.size * particle.scale * growth[at];
        if (std::bit_cast<std::uint32_t>(particle.rotation) != particle.headingBits)
            TurnTowardsRotation(particle);
        const Vector2 right = particle.right;
        made[at] = {particle.position, right * extent.x, Vector2(-right.y, right.x) * extent.y, particle.uvs,
                    particle.color.WithAlpha(particle.color.a * Clamp01(alpha[at]))};
    }
    return made;
}

const Mesh* ParticleEmitter::MeshToDraw()
{
    if (Particles().empty())
        return nullptr;
    if (!mesh)
        mesh = New<Mesh>();

    const std::span<const Quad> made = MakeQuads();
    SizeForQuads(*mesh, static_cast<int>(made.size()));
    for (std::size_t at = 0; at < made.size(); ++at)
        mesh->SetQuad(static_cast<int>(4 * at), made[at]);
    return mesh.Get();
}

void ParticleEmitter::DrawInto(DrawList& list)
{
    const auto& materials = SharedMaterials();
    if (Particles().empty() || materials.empty() || !materials.front())
        return;
    list.AddQuads(MakeQuads(), MeshToWorld(), *materials.front());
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
    particles.clear();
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

std::vector<Weak<ParticleEmitter>> ParticleEmitter::Family() const
{
    return Owner()->GetComponentsInChildren<ParticleEmitter>(Inactive::Include);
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
    const float slowing = std::exp(-drag * seconds);
    const std::span<Particle> living = Living();
    for (Particle& particle : living)
    {
        particle.velocity.y -= gravity * particle.scale * seconds;
        particle.velocity *= slowing;
        particle.position += Vector3(particle.velocity * seconds, 0);
        particle.rotation += particle.spin * seconds;
        particle.age += seconds;
    }
    // The oldest come first and all age alike, so those that have lived out their time are the first ones.
    firstLiving += static_cast<std::size_t>(
        std::ranges::find_if(living, [this](const Particle& particle) { return !(particle.age >= lifetime); }) -
        living.begin());
    if (2 * firstLiving >= particles.size())
        DropTheDead();
}

void ParticleEmitter::DropTheDead()
{
    particles.erase(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(firstLiving));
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

    count = std::min(count, MostParticles - static_cast<int>(Particles().size()));
    // The dead go first when the list would otherwise move to more memory, which would move them too.
    if (count > 0 && particles.size() + static_cast<std::size_t>(count) > particles.capacity())
        DropTheDead();
    for (int i = 0; i < count; ++i)
    {
        Particle& particle = particles.emplace_back(NewParticle());
        if (!worldSpace)
            continue;
        ChangeSpace(particle, Owner()->LocalToWorld());

        // A fast emitter leaves an even trail rather than one clump a frame.
        if (alongTheWay && previousPosition)
            particle.position += (*previousPosition - Owner()->Position()) * (1 - (i + 1.0f) / count);
    }
}

Particle ParticleEmitter::NewParticle() const
{
    Particle particle{.uvs = {0, 0, 1, 1}};
    particle.position.x = area.x * Random::Range(-0.5f, 0.5f);
    particle.position.y = area.y * Random::Range(-0.5f, 0.5f);
    particle.velocity = Heading(direction + spread * Random::Range(-0.5f, 0.5f));
    particle.velocity *= Pick(speed);
    // Its width's direction waits for its first drawing, when it has turned: the default is that of 0 degrees.
    particle.rotation = Pick(rotation);
    particle.spin = Pick(spin);
    particle.size = Vector2(Pick(size));
    particle.color = colors.empty() ? Color::White() : Pick(colors);
    if (!sprites.empty())
    {
        const std::string& name = Pick(sprites);
        const SheetSprite* sprite = sheet->Find(name);
        if (!sprite)
            throw Error(ErrorKind::KeyNotFound, "The sheet of " + Owner()->Path() + " has no sprite " + name);
        particle.uvs = sheet->ToUv(sprite->outer);
        particle.size.y *= sprite->outer.height / sprite->outer.width;
    }
    return particle;
}

} // namespace fizzmere
