#pragma once

#include "core/object/Ref.h"
#include "core/types/Type.h"

#include <optional>
#include <string>

namespace fizzmere::foundation::di {

class Producer;

/// What is wanted at one injection point. The container sees through handles: a Ref<T> parameter wants a T.
struct WantedInjection
{
    WantedInjection(const Type& wanted, std::optional<std::string> label = {})
        : type(&wanted.Referent()), label(std::move(label))
    {}

    /// An order for look-ups; it differs from run to run.
    auto operator<=>(const WantedInjection&) const = default;

    const Type* type;

    /// The parameter's name.
    std::optional<std::string> label;
};

struct ConsumingInjection
{
    WantedInjection parameter;

    /// Empty for a top-level request.
    Ref<Producer> consumer;
};

} // namespace fizzmere::foundation::di
