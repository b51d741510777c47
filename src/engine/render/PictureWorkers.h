// The threads that make pictures ready for the card.
#pragma once

#include "engine/render/Texture.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace fizzmere::graphics_device {

/// A few threads that live as long as the process and make pictures ready for the card, those of the most work first,
/// so that a large one asked for late does not wait behind smaller ones and then keep a frame waiting alone; jobs of
/// equal work go in the order asked. Only a few pictures are made at once, so that memory holds no more than a few of
/// them decoded besides what the card has.
class PictureWorkers
{
public:
    static PictureWorkers& Shared();

    /// The picture's pixels in its file, which its making takes a time in proportion to.
    static std::size_t WorkOf(const Texture& picture);

    template <typename Result>
    std::future<Result> Run(std::size_t work, std::function<Result()> job)
    {
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
        std::future<Result> result = task->get_future();
        {
            const std::scoped_lock lock(mutex);
            StartThreads();
            // Behind those of as much work or more.
            const auto place = std::ranges::find_if(jobs, [work](const Job& queued) { return queued.work < work; });
            jobs.insert(place, Job{work, [task] { (*task)(); }});
        }
        waiting.notify_one();
        return result;
    }

    ~PictureWorkers();

    static constexpr int Threads = 3;

    /// Starting a thread waits while another thread of the process loads a library, as the window's thread does while
    /// the graphics driver loads.
    void Start();

private:
    void StartThreads();

    void Work(const std::stop_token& stop);

    struct Job
    {
        std::size_t work = 0;
        std::function<void()> run;
    };

    std::mutex mutex;
    std::condition_variable_any waiting;
    std::deque<Job> jobs;
    std::vector<std::jthread> threads;
};

/// Has a picture worker give the system back the pages that freed blocks left empty.
void ReturnFreedPagesSoon();

} // namespace fizzmere::graphics_device
