#pragma once

#include "board_view/animation/LegacySkeletonData.h"

#include <functional>
#include <span>

namespace fizzmere::board_view {

/// Reads skeleton files of the older binary format.
class SkeletonLeagacyLoader
{
public:
    /// Tells where the image of that path lies in its texture. Without an answer the attachment is left out.
    using AttachmentLoader = std::function<std::optional<Rect>(const std::string& path)>;

    /// This scale is for attachments, translations and deformations.
    SkeletonLeagacyLoader(AttachmentLoader attachmentLoader, float scale)
        : attachmentLoader(std::move(attachmentLoader)), scale(scale)
    {}

    /// Takes what follows the file's hash and version. A file that is cut short or refers to something that it does
    /// not have is an error.
    LegacySkeletonData ReadSkeletonData(std::span<const std::uint8_t> input, std::string hash, std::string version,
                                        float boneScale) const;

private:
    AttachmentLoader attachmentLoader;
    float scale;
};

} // namespace fizzmere::board_view
