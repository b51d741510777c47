#include "cloud/request/RequestQueue.h"

#include <algorithm>

namespace fizzmere::cloud {

RequestQueue::Ticket RequestQueue::Enqueue(RequestPriority priority)
{
    return tickets.emplace_back(Ticket{priority, nextNumber++});
}

bool RequestQueue::IsNextRequest(Ticket ticket) const
{
    // Of several with the highest priority, this finds the oldest.
    const auto next = std::ranges::max_element(tickets, {}, &Ticket::priority);
    return next != tickets.end() && next->number == ticket.number;
}

void RequestQueue::RequestDone(Ticket ticket)
{
    std::erase_if(tickets, [&](const Ticket& queued) { return queued.number == ticket.number; });
}

} // namespace fizzmere::cloud
