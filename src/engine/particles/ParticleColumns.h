#pragma once

#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/math/Vector.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The particles of an emitter, kept so that a frame moves and draws many at a time.

namespace fizzmere {

/// In the emitter's space, or in the world's when the emitter says so. Angles are degrees, clockwise.
struct Particle
{
    Vector3 position;
    Vector2 velocity;
    float rotation = 0;
    float spin = 0;
    float age = 0;

    /// The emitter's scale at birth, for a particle that lives in the world.
    float scale = 1;
    Vector2 size;
    Rect uvs;
    Color color;

    /// The unit vector along the particle's width at the rotation whose bits `headingBits` holds; a drawing at another
    /// rotation works it out again. Most particles never turn, and its sine and cosine are then worked out at most
    /// once in their life. The default is that of 0 degrees.
    Vector2 right{1, -0.f};
    std::uint32_t headingBits = 0;
};

/// Particles as a column of numbers for each of their fields, so that a frame moves and draws several at a time.
class ParticleColumns
{
public:
    enum Field : std::size_t
    {
        X,
        Y,
        Z,
        VelocityX,
        VelocityY,
        Rotation,
        Spin,
        Age,
        Scale,
        Width,
        Height,
        U,
        V,
        UvWidth,
        UvHeight,
        Red,
        Green,
        Blue,
        Alpha,
        RightX,
        RightY,
        /// A float's bits.
        HeadingBits,
        FieldCount,
    };

    /// Each column may be read and written in runs of this many from any particle on, past the last: what it holds
    /// there is no particle's.
    static constexpr std::size_t Run = 8;

    std::size_t Size() const { return size; }
    /// How many it holds before it must move to more memory.
    std::size_t Capacity() const { return capacity; }

    /// None before the first particle comes.
    float* Column(Field field) { return values ? values.get() + field * Stride() : nullptr; }
    const float* Column(Field field) const { return values ? values.get() + field * Stride() : nullptr; }
    /// From one column's start to the next's.
    std::size_t Stride() const { return capacity + Run; }

    Particle Get(std::size_t at) const;
    void Set(std::size_t at, const Particle& particle);
    /// Grows the memory as a vector does.
    void Add(const Particle& particle);
    /// Takes in the particle that the caller wrote at `Size()` through the columns, as Add would; the memory must
    /// already have room for it.
    void AddWritten()
    {
        if (written < ++size + Run - 1)
            ClearNextRun();
    }
    void Reserve(std::size_t count);
    /// The rest move to the front.
    void DropFirst(std::size_t count);
    void Clear() { size = 0; }

private:
    /// Clears the run past the last particle in every field, from `written` on.
    void ClearNextRun();

    /// Each column is `Stride()` long. New memory is not cleared as a whole: only as much of it as the runs past
    /// the last particle reach, up to `written`, which no column lacks.
    std::unique_ptr<float[]> values;
    std::size_t size = 0;
    std::size_t capacity = 0;
    std::size_t written = 0;
};

/// Some of an emitter's particles, the oldest first, read one at a time.
class ParticleRange
{
public:
    ParticleRange(const ParticleColumns& columns, std::size_t first) : columns(&columns), first(first) {}

    std::size_t size() const { return columns->Size() - first; }
    bool empty() const { return size() == 0; }
    Particle operator[](std::size_t at) const { return columns->Get(first + at); }
    Particle front() const { return (*this)[0]; }

private:
    const ParticleColumns* columns;
    std::size_t first;
};

} // namespace fizzmere
