#include "engine/particles/ParticleColumns.h"

#include <algorithm>
#include <bit>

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
    particle.headingBits = std::bit_cast<std::uint32_t>(value(HeadingBits));
    return particle;
}

void ParticleColumns::Set(std::size_t at, const Particle& particle)
{
    const auto put = [&](Field field, float value) { Column(field)[at] = value; };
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
    if (size == capacity)
        Reserve(std::max<std::size_t>(2 * capacity, Run));
    Set(size++, particle);
}

void ParticleColumns::Reserve(std::size_t count)
{
    if (count <= capacity)
        return;
    std::vector<float> moved((count + Run) * FieldCount);
    for (std::size_t field = 0; field < FieldCount; ++field)
        std::copy_n(Column(static_cast<Field>(field)), size, moved.data() + field * (count + Run));
    values = std::move(moved);
    capacity = count;
}

void ParticleColumns::DropFirst(std::size_t count)
{
    for (std::size_t field = 0; field < FieldCount; ++field)
    {
        float* const column = Column(static_cast<Field>(field));
        std::copy(column + count, column + size, column);
    }
    size -= count;
}

} // namespace fizzmere
