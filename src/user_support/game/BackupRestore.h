#pragma once

#include "core/object/Ref.h"

#include <string>

namespace fizzmere::user_support {

/// Puts a settings document that support sent back in place of the player's own.
class IUserSupportBackupRestorer : public virtual Object
{
public:
    /// False when the data cannot be restored; nothing escapes.
    virtual bool TryRestore(const std::string& backupData) = 0;
};

} // namespace fizzmere::user_support
