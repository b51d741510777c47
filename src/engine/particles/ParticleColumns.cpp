/*
 * Stores particles as one block of floats, a column for each field, all one stride apart. Get and
 * Set gather and scatter a single particle, while the emitter works on whole runs of a column.
 * Such a run may reach past the last particle, so each change that adds particles or memory must
 * keep `written` at least at size + Run - 1, with everything below it initialized. Reserve sets
 * that up and ClearNextRun extends it as particles come.
 */
#include "engine/particles/ParticleColumns.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace fizzmere {

Particle ParticleColumns::Get(std::size_t at) const
{
    const auto value = [&](Field field) { return Column(field)[at]; };
    Particle particle;
    particle.position = {value(X), value(Y), value(Z)};
    particle.velocity = {value(VelocityX), value(VelocityY)};
    particle.rotation = value(Rotation);
    particle.spin = value(Spin);
    particle.age = value(Age);
    particle.scale = value(Scale);
    particle.size = {value(Width), value(Height)};
    particle.uvs = {value(U), value(V), value(UvWidth), value(UvHeight)};
    particle.color = {value(Red), value(Green), value(Blue), value(Alpha)};
    particle.right = {value(RightX), value(RightY)};
    // The column holds the integer's bits in a float's place; they are carried over unchanged, not
    // converted.
    particle.headingBits = std::bit_cast<std::uint32_t>(value(HeadingBits));
    return particle;
}

void ParticleColumns::Set(std::size_t at, const Particle& particle)
{
    // Add calls this with the place just past the last particle, so the memory must reach there
    // but the size need not.
    float* const first = values.get() + at;
    const std::size_t stride = Stride();
    const auto put = [&](Field field, float value) { first[field * stride] = value; };
    put(X, particle.position.x);
    put(Y, particle.position.y);
    put(Z, particle.position.z);
    put(VelocityX, particle.velocity.x);
    put(VelocityY, particle.velocity.y);
    put(Rotation, particle.rotation);
    put(Spin, particle.spin);
    put(Age, particle.age);
    put(Scale, particle.scale);
    put(Width, particle.size.x);
    put(Height, particle.size.y);
    put(U, particle.uvs.x);
    put(V, particle.uvs.y);
    put(UvWidth, particle.uvs.width);
    put(UvHeight, particle.uvs.height);
    put(Red, particle.color.r);
    put(Green, particle.color.g);
    put(Blue, particle.color.b);
    put(Alpha, particle.color.a);
    put(RightX, particle.right.x);
    put(RightY, particle.right.y);
    put(HeadingBits, std::bit_cast<float>(particle.headingBits));
}

void ParticleColumns::Add(const Particle& particle)
{
    // The capacity goes from 0 to 8, 16, 32 and so on.
    if (size == capacity)
        Reserve(std::max<std::size_t>(2 * capacity, Run));
    Set(size, particle);
    AddWritten();
}

void ParticleColumns::ClearNextRun()
{
    // The run from the last particle on reaches one further. A run's worth is cleared at once, in every field, so
    // that most births clear nothing: effects are born by the dozen in a frame.
    const std::size_t stride = Stride();
    float* const first = values.get() + written;
    // Near the end of the memory only as far as it reaches.
    const bool wholeRun = stride - written >= Run;
#pragma clang loop unroll(full)
    for (std::size_t field = 0; field < FieldCount; ++field)
    {
        float* const column = first + field * stride;
        if (wholeRun)
            std::fill_n(column, Run, 0.0f);
        else
            column[0] = 0;
    }
    // With room for 16 the stride is 24 and `written` starts at 7. The first particle takes it to
    // 15, which lasts for eight of them, and the ninth to 23, which lasts until the memory is
    // full.
    written += wholeRun ? Run : 1;
}

void ParticleColumns::Reserve(std::size_t count)
{
    if (count <= capacity)
        return;
    // The extra run gives a read that starts at the last particle room to end inside the column.
    const std::size_t stride = count + Run;
    auto moved = std::make_unique_for_overwrite<float[]>(stride * FieldCount);
    for (std::size_t field = 0; field < FieldCount; ++field)
    {
        float* const column = moved.get() + field * stride;
        // Before the first allocation there is no column to copy from.
        if (size > 0)
            std::copy_n(Column(static_cast<Field>(field)), size, column);
        std::fill_n(column + size, Run - 1, 0.0f);
    }
    values = std::move(moved);
    // Changed after the copying, because Column works out the old places from the old capacity.
    capacity = count;
    written = size + Run - 1;
}

// The count must not exceed the size. Dropping 2 of 5 moves places 2 to 4 to 0 to 2 and leaves a
// size of 3.
void ParticleColumns::DropFirst(std::size_t count)
{
    if (count == 0)
        return;
    for (std::size_t field = 0; field < FieldCount; ++field)
    {
        float* const column = Column(static_cast<Field>(field));
        // The ranges may overlap; copying from the front is right here because the target lies
        // before the source.
        std::copy(column + count, column + size, column);
    }
    // `written` stays as it is: the old values past the new end are initialized, though they
    // belong to no particle.
    size -= count;
}

} // namespace fizzmere
