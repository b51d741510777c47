// Where the driver gives back linked programs, and takes them again.
#include "engine/render/KeptPrograms.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <algorithm>
#include <type_traits>

namespace fizzmere::graphics_device {

// Sets up the keeping of linked programs, if the driver can give back their binaries and names at
// least one format for them; otherwise there is nothing to keep and the caller gets none. Link
// then tries a stored binary on a program and says whether it took, and Keep reads a linked
// program's binary out and stores it under the same key.
std::optional<KeptPrograms> KeptPrograms::OfDriver(std::filesystem::path folder)
{
    // The driver's own types, which the header spells without its headers.
    static_assert(std::is_same_v<GiveBinary, PFNGLGETPROGRAMBINARYOESPROC>);
    static_assert(std::is_same_v<TakeBinary, PFNGLPROGRAMBINARYOESPROC>);
    // Stays 0 without the extension, so that the check below fails even if the loader returns
    // addresses for the functions.
    GLint formats = 0;
    if (SDL_GL_ExtensionSupported("GL_OES_get_program_binary"))
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &formats);
    const auto give = reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(SDL_GL_GetProcAddress("glGetProgramBinaryOES"));
    const auto take = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(SDL_GL_GetProcAddress("glProgramBinaryOES"));
    if (formats <= 0 || !give || !take)
        return std::nullopt;
    std::string driver;
    for (const GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION})
    {
        const auto* text = reinterpret_cast<const char*>(glGetString(name));
        driver += text ? text : "";
        driver += '\n';
    }
    return KeptPrograms(ProgramBinaries(std::move(folder), std::move(driver)), give, take);
}

bool KeptPrograms::Link(unsigned int program, const std::string& key) const
{
    const auto binary = binaries.Find(key);
    if (!binary)
        return false;
    // A refused binary shows in the link status, which is therefore asked for before the program
    // counts as linked.
    take(program, binary->format, binary->bytes.data(), static_cast<GLint>(binary->bytes.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked)
        return true;
    // A driver may refuse what it gave, as after an update that kept its version's name.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    binaries.Forget(key);
    return false;
}

void KeptPrograms::Keep(unsigned int program, const std::string& key) const
{
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
    if (length <= 0)
        return;
    ProgramBinaries::Binary binary{.bytes = std::string(static_cast<std::size_t>(length), '\0')};
    GLenum format = 0;
    // `length` goes in as the room in the buffer and comes back as the bytes written, to which the
    // string is then cut.
    give(program, length, &length, &format, binary.bytes.data());
    binary.bytes.resize(static_cast<std::size_t>(std::max(length, 0)));
    binary.format = format;
    if (!binary.bytes.empty())
        binaries.Keep(key, binary);
}

} // namespace fizzmere::graphics_device
