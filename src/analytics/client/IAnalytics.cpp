/*
 * Looks a parameter up by id, encoded ones first, so an encoded match hides a named one of equal
 * id.
 */
#include "analytics/client/IAnalytics.h"

namespace fizzmere::analytics {

Any LoggedEvent::Get(std::string_view id) const
{
    for (const auto* parameters : {&encodedParameters, &namedParameters})
        for (const Parameter& parameter : *parameters)
            if (parameter.id == id)
                return parameter.value;
    return {};
}

} // namespace fizzmere::analytics
