#pragma once

#include "runtime/console/ConsoleCommand.h"
#include "user_support/core/Conversations.h"

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::user_support {

/// Grants a sample gift through the listener, as a support agent's would arrive.
class ClaimAttachmentsCommand : public runtime::BaseCommandHandler
{
public:
    /// Handed over when the game's support services are built.
    static inline Weak<IAttachmentsListener> attachmentsListener;

    static void ClaimAttachments();

    static void Describe(TypeBuilder<ClaimAttachmentsCommand>& type);
};

} // namespace fizzmere::user_support
