#pragma once

#include "core/object/Ref.h"

#include <string>
#include <vector>

// The values that the developer console offers for a command's parameter.

namespace fizzmere {
class Type;
}

namespace fizzmere::runtime {

class IOptionsProvider : public virtual Object
{
public:
    virtual std::vector<std::string> GetOptions() const = 0;
};

/// Marks a parameter of a console command with the values to offer for it.
class AutoCompleteAttribute
{
public:
    /// Asks a described static method, which takes nothing and returns a list of texts, each time.
    AutoCompleteAttribute(const Type& type, std::string method);

    std::vector<std::string> GetOptions() const { return optionsProvider->GetOptions(); }

private:
    Ref<IOptionsProvider> optionsProvider;
};

} // namespace fizzmere::runtime
