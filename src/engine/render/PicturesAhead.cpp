// Choosing, frame by frame before the window opens, which shipped pictures the workers make ready, and at what size.
#include "engine/render/PicturesAhead.h"

#include "engine/render/CardTexture.h"
#include "engine/render/DrawList.h"
#include "engine/render/HeldLevelRows.h"
#include "engine/render/PictureWorkers.h"
#include "engine/render/PicturesAheadStore.h"
#include "engine/render/RowsAtHeldSize.h"
#include "engine/render/ShownCalls.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>

namespace fizzmere {

using namespace graphics_device;

PicturesAhead::Store::~Store()
{
    for (Entry& entry : entries)
        entry.levels.wait();
    for (Entry& entry : leaving)
        entry.levels.wait();
}

void PicturesAhead::Store::Prepare(const DrawList& list)
{
    LetGoOfFinished();
    const auto find = [this](const Texture* texture) {
        return std::ranges::find(shown, texture, [](const Shown& picture) { return picture.texture.Get(); });
    };
    for (std::size_t index = 0; index < list.Passes().size(); ++index)
        if (IsPassDrawn(list, index, true, true))
            for (const DrawList::Call& call : list.CallsOf(list.Passes()[index]))
                for (int unit = 0; unit < call.textureCount; ++unit)
                    if (const Ref<Texture>& texture = call.textures[unit];
                        texture->IsShipped() && !texture->HasDecodedPixels() && find(texture.Get()) == shown.end())
                        shown.push_back({texture});
    // As the device measures a frame: over every pass.
    MeasureShrinking(list, [&](const Ref<Texture>& texture) -> Shrinking* {
        const auto found = find(texture.Get());
        return found == shown.end() ? nullptr : &found->shrinking;
    });

    // What the frame no longer shows goes once its workers are done. What it shows at another size is made anew
    // once two frames in a row have shown it at that size: one that the frames show at a new size in each, as it
    // grows in or pulses, keeps what was made until it rests, since the frame that the device first draws would not
    // take a size that a frame before it showed.
    std::size_t held = 0;
    std::vector<const Texture*> resized;
    std::erase_if(entries, [&](Entry& entry) {
        const auto found = find(entry.texture.Get());
        const bool isShown = found != shown.end();
        // One that a frame or two leave out, as a flash that has faded out before it starts over, is kept for when
        // it comes back: made again, it would be decoded anew each time.
        entry.unshownFrames = isShown ? 0 : entry.unshownFrames + 1;
        if (!isShown && entry.unshownFrames <= UnshownFramesKept)
        {
            held += LevelBytes(entry.held, entry.hasMipLevels);
            return false;
        }
        const bool isReady = entry.levels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        const auto [needed, withMipLevels] =
            isShown ? CardTexture::FirstUpload(*entry.texture, found->shrinking) : std::pair(Vector2Int(), false);
        const bool isResting = needed == std::exchange(entry.lastNeeded, needed);
        if (isShown && (!isReady || needed == entry.held || !isResting))
        {
            if (needed == entry.held && withMipLevels && !entry.hasMipLevels)
                AddSmallerLevels(entry);
            held += LevelBytes(entry.held, entry.hasMipLevels);
            found->isTaken = true;
            return false;
        }
        if (isShown)
            resized.push_back(entry.texture.Get());
        leaving.push_back(std::move(entry));
        return true;
    });

    // The largest first, since they take longest.
    std::vector<Entry> made;
    for (const Shown& picture : shown)
        if (!picture.isTaken)
        {
            const auto [size, withMipLevels] = CardTexture::FirstUpload(*picture.texture, picture.shrinking);
            made.push_back({picture.texture,
                            size,
                            withMipLevels,
                            {},
                            std::ranges::find(resized, picture.texture.Get()) != resized.end(),
                            size});
        }
    // What the frame showed is held by the entries alone.
    shown.clear();
    std::ranges::sort(made, std::greater(),
                      [](const Entry& entry) { return LevelBytes(entry.held, entry.hasMipLevels); });
    for (Entry& entry : made)
    {
        if (held + LevelBytes(entry.held, entry.hasMipLevels) > AheadBytes)
            continue;
        held += LevelBytes(entry.held, entry.hasMipLevels);
        // One made again at another size, as it grows in, is not waited for: it goes after the others, in turn,
        // so that it keeps none of them waiting however often it is made.
        ++madeCount;
        entry.levels = PictureWorkers::Shared().Run<PreparedLevels>(
            entry.isResized ? 0 : PictureWorkers::WorkOf(*entry.texture),
            [&texture = *entry.texture, size = entry.held, withMipLevels = entry.hasMipLevels] {
                return PrepareLevels(texture, size, withMipLevels);
            });
        entries.push_back(std::move(entry));
    }
}

std::size_t PicturesAhead::Store::Bytes() const
{
    std::size_t bytes = 0;
    for (const Entry& entry : entries)
        bytes += LevelBytes(entry.held, entry.hasMipLevels);
    return bytes;
}

bool PicturesAhead::Store::IsReady() const
{
    return std::ranges::all_of(entries, [](const Entry& entry) {
        return entry.isResized || entry.levels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

std::optional<std::pair<Ref<Texture>, std::future<PreparedLevels>>> PicturesAhead::Store::Take(const Texture& texture,
                                                                                               Vector2Int held)
{
    const auto found = std::ranges::find_if(
        entries, [&](const Entry& entry) { return entry.texture.Get() == &texture && entry.held == held; });
    if (found == entries.end())
        return std::nullopt;
    std::pair taken(std::move(found->texture), std::move(found->levels));
    entries.erase(found);
    return taken;
}

bool PicturesAhead::Store::LetGo()
{
    std::ranges::move(entries, std::back_inserter(leaving));
    entries.clear();
    LetGoOfFinished();
    return leaving.empty();
}

void PicturesAhead::Store::AddSmallerLevels(Entry& entry)
{
    entry.hasMipLevels = true;
    entry.levels = PictureWorkers::Shared().Run<PreparedLevels>(
        // Behind every job, the one that makes the picture too, which is then under way or done.
        0, [made = std::make_shared<std::future<PreparedLevels>>(std::move(entry.levels)), &texture = *entry.texture] {
            PreparedLevels levels = made->get();
            if (levels.isDecoded && !levels.hasMipLevels)
            {
                levels.nextLevel = BakedLevelBelow(texture, levels.held);
                if (!levels.nextLevel)
                    levels.nextLevel = Halved(levels.heldLevel, levels.held);
                levels.hasMipLevels = true;
            }
            return levels;
        });
}

void PicturesAhead::Store::LetGoOfFinished()
{
    std::erase_if(leaving, [](Entry& entry) {
        if (entry.levels.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        try
        {
            LetGoOfLevels(entry.levels.get());
        }
        catch (...)
        {
            // What failed to be made was never going to be sent.
        }
        return true;
    });
}

PicturesAhead::PicturesAhead() : store(std::make_unique<Store>())
{
    // Before the window's thread starts loading the driver.
    PictureWorkers::Shared().Start();
}

PicturesAhead::~PicturesAhead() = default;

void PicturesAhead::Prepare(const DrawList& list)
{
    if (store)
        store->Prepare(list);
}

bool PicturesAhead::IsReady() const
{
    return !store || store->IsReady();
}

std::size_t PicturesAhead::MadeCount() const
{
    return store ? store->MadeCount() : 0;
}
} // namespace fizzmere
