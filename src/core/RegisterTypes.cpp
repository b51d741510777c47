/*
 * Fills the registry's "Core" module with the basic types: primitives, text, vectors, colour,
 * time, identifiers and JSON containers. Each entry ties a C++ type to the text name by which it
 * is looked up, and chained Field calls tie member names to member pointers.
 */
#include "core/RegisterTypes.h"

#include "core/crypto/Guid.h"
#include "core/json/JsonTree.h"
#include "core/math/Color.h"
#include "core/math/Rect.h"
#include "core/math/Vector.h"
#include "core/time/DateTime.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::core {

void RegisterTypes(TypeRegistry& registry)
{
    // Held by reference, so that every entry below lands in the registry's own module and not in a
    // copy.
    TypeModule& module = registry.Module("Core");
    module.Add<Object>("Object");
    module.Add<Any>("Any");
    module.Add<bool>("Boolean");
    // The names are not the C++ ones: std::uint8_t is "Byte" here and float, below, is "Single".
    // Changing a string changes what look-ups must ask for, while renaming a C++ type does not.
    module.Add<std::uint8_t>("Byte");
    module.Add<std::int32_t>("Int32");
    module.Add<std::uint32_t>("UInt32");
    module.Add<std::int64_t>("Int64");
    module.Add<float>("Single");
    module.Add<double>("Double");
    module.Add<std::string>("String");
    module.Add<Vector2>("Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y);
    module.Add<Vector2Int>("Vector2Int").Field("x", &Vector2Int::x).Field("y", &Vector2Int::y);
    module.Add<Vector3>("Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    module.Add<Vector4>("Vector4")
        .Field("x", &Vector4::x)
        .Field("y", &Vector4::y)
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w);
    // Registered by name alone, with no fields described, unlike the vectors above.
    module.Add<Quaternion>("Quaternion");
    module.Add<Color>("Color").Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    module.Add<Rect>("Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);
    module.Add<DateTime>("DateTime");
    module.Add<TimeSpan>("TimeSpan");
    module.Add<Guid>("Guid");
    module.Add<JsonMap>("JsonMap");
    module.Add<JsonList>("JsonList");
}

} // namespace fizzmere::core
