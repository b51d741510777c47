// What the device does for a driver that rasterizes on the processor: its batches, and the large runs of a call
// that it draws apart.
#pragma once

#include "engine/render/DrawList.h"

#include <span>
#include <vector>

namespace fizzmere::graphics_device {

/// Whether the context's driver rasterizes on the processor. Such a driver bins each target's draws into a batch that
/// its threads rasterize while the game goes on, and keeps every finished batch, with a hold on each texture that it
/// sampled, until it takes that batch up again. It takes up the first finished one, so when the game has outrun it,
/// as when a level comes or goes, the batches that were made then keep the textures that they sampled, deleted
/// long since, for as long as no later rush reaches them: tens of megabytes that come and go at random.
inline bool isRasterizedInSoftware = false;

/// Waits for such a driver to finish the batch of the target that was drawn last, before another begins. Every batch
/// is then the same one, which lets go of the textures of its previous use as it begins. Its threads still share the
/// rasterizing of each batch.
void FinishBatch();

/// The calls that draw `call`'s triangles: the call itself, or on a software driver its large runs of one texture
/// and the parts of it between them, which `parts` holds.
std::span<const DrawList::Call> DrawnCalls(const DrawList& list, const DrawList::Call& call,
                                           std::vector<DrawList::Call>& parts);

/// Draws go to the framebuffer from now on.
void BindFramebuffer(unsigned int framebuffer);

} // namespace fizzmere::graphics_device
