#pragma once

#include "user_support/core/Conversations.h"

#include <functional>
#include <vector>

namespace fizzmere::user_support {

/// The game's side of a claim: grants every gift at once, and keeps what it was given.
struct GrantingListener : IAttachmentsListener
{
    void AttachmentClaimed(std::vector<AttachmentItem> items, std::function<void()> done) override
    {
        claimed.push_back(std::move(items));
        done();
    }
    void AdsOffClaimed() override { ++adsOff; }

    std::vector<std::vector<AttachmentItem>> claimed;
    int adsOff = 0;
};

} // namespace fizzmere::user_support
