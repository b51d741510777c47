#pragma once

#include "core/json/JsonTree.h"
#include "tests/support/LoopbackServer.h"

namespace fizzmere {

/// An analytics collector that checks signatures. It names itself in the given setting.
class LoopbackCollector
{
public:
    explicit LoopbackCollector(std::string_view setting);

    /// Answers well-signed uploads from now on.
    void Answer(std::string body);

    /// The requests whose paths begin like this, in order.
    std::vector<LoopbackServer::Request> Received(std::string_view path) const;

    /// The names of the events received, batch by batch.
    std::vector<std::vector<std::string>> Batches() const;

private:
    LoopbackServer server;
};

} // namespace fizzmere
