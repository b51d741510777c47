#pragma once

#include "cloud/request/RequestPriority.h"
#include "core/object/Ref.h"

#include <cstdint>
#include <vector>

namespace fizzmere::cloud {

/// A request keeps its place until it is done. So those of one priority run one at a time, and a default request
/// starts only while there is no interactive one, whereas an interactive one also starts beside a default one.
class RequestQueue : public Object
{
public:
    struct Ticket
    {
        RequestPriority priority;
        std::uint64_t number;
    };

    Ticket Enqueue(RequestPriority priority);
    bool IsNextRequest(Ticket ticket) const;
    void RequestDone(Ticket ticket);

private:
    std::vector<Ticket> tickets;
    std::uint64_t nextNumber = 0;
};

} // namespace fizzmere::cloud
