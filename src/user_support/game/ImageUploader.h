#pragma once

#include "core/object/Ref.h"

#include <functional>
#include <string>

namespace fizzmere {
class Texture;
}

namespace fizzmere::user_support {

/// Stores a picture where support can see it. One upload at a time: a new one ends the one before.
class IImageUploader : public virtual Object
{
public:
    /// On complete receives the picture's address, on failed an error text.
    virtual void Upload(Ref<Texture> image, std::function<void(std::string)> onComplete,
                        std::function<void(std::string)> onFailed) = 0;

    /// Ends the upload without calling back.
    virtual void CancelUpload() = 0;
};

} // namespace fizzmere::user_support
