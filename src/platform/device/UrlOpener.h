#pragma once

#include "core/object/Event.h"

#include <string>

namespace fizzmere::platform {

/// Hands links to other apps. Main thread only.
class UrlOpener
{
public:
    /// Raised for every link, also one that only a phone could open, such as a store's.
    static inline Event<const std::string&> Requested;

    /// Raised for the web and mail links among them, which the window passes to the desktop. Other kinds go no
    /// further: links may come from a server, and on a desktop they could name a file or start a program.
    static inline Event<const std::string&> WebLinkRequested;

    static void Open(const std::string& url);
};

} // namespace fizzmere::platform
