/*
 * Renders an outgoing message as one line, with an absent name or email left blank.
 */
#include "user_support/core/SubmitMessageData.h"

namespace fizzmere::user_support {

std::string SubmitMessageData::ToString() const
{
    return "[SubmitMessageData] Name: " + Name.value_or("") + ", Email: " + Email.value_or("") +
           ", Message: " + Message;
}

} // namespace fizzmere::user_support
