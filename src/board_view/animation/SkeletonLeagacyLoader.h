#pragma once

#include "board_view/animation/LegacySkeletonData.h"

#include <functional>
#include <span>

namespace fizzmere::board_view {

/// Reads skeleton files of the older binary format.
class SkeletonLeagacyLoader
{
public:
    /// Where an image lies in its texture; `rotate` when the atlas packed it turned by a quarter.
    struct AtlasRegion
    {
        Rect uvs;
        bool rotate = false;
    };

    /// Tells where the image of that path lies. Without an answer the attachment is left out.
    using AttachmentLoader = std::function<std::optional<AtlasRegion>(const std::string& path)>;

    // The kinds of timeline and of curve, as the file numbers them.
    static constexpr int TIMELINE_SCALE = 0;
    static constexpr int TIMELINE_ROTATE = 1;
    static constexpr int TIMELINE_TRANSLATE = 2;
    static constexpr int TIMELINE_ATTACHMENT = 3;
    static constexpr int TIMELINE_COLOR = 4;
    static constexpr int TIMELINE_FLIPX = 5;
    static constexpr int TIMELINE_FLIPY = 6;
    static constexpr int CURVE_LINEAR = 0;
    static constexpr int CURVE_STEPPED = 1;
    static constexpr int CURVE_BEZIER = 2;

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
