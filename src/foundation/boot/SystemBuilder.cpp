/*
 * Derives a builder's name from the signature of the function that made it; injection rules find
 * their builder by this name.
 */
#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::foundation {

std::string SystemBuilder::NameOfFunction(const std::source_location& where)
{
    // The signature reads "SystemBuilder fizzmere::runtime::InstallIdSystemBuilder()".
    std::string_view signature = where.function_name();
    // Without a space, find gives npos, and npos + 1 wraps to 0, so nothing is cut.
    signature.remove_prefix(signature.find(' ') + 1);
    return std::string(signature.substr(0, signature.rfind('(')));
}

} // namespace fizzmere::foundation
