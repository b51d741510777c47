// The pictures that the frames before the first drawn one show, made ready from their files while the window opens.
#pragma once

#include <cstddef>
#include <memory>

namespace fizzmere {

class DrawList;

/// Makes ready, from their files, the shipped pictures that the frames before the first drawn one show: a window opens
/// while the game boots, and its first frame shows a whole screen of pictures at once. Its device takes them.
class PicturesAhead
{
public:
    PicturesAhead();
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    /// For each frame that no device draws.
    void Prepare(const DrawList& list);

    /// Whether the workers have made ready every picture of the latest prepared frame that they were given, at some
    /// size: one that the frames show ever larger or smaller, as it grows in, is not waited for again once it rests
    /// at a new size, and those past the room for pictures made ahead are not waited for.
    bool IsReady() const;

    /// How many pictures the workers have been given to make, counting each size of one.
    std::size_t MadeCount() const;

private:
    friend class GraphicsDevice;
    class Store;
    std::unique_ptr<Store> store;
};

} // namespace fizzmere
