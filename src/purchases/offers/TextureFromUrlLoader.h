#pragma once

#include "purchases/offers/SpecialOfferBase.h"

namespace fizzmere::content {
class IUrlCacher;
}

namespace fizzmere::purchases::offers {

/// Reads offer pictures from the download cache, which the offers' prerequisites fill.
class TextureFromUrlLoader : public ITextureFromUrlLoader
{
public:
    explicit TextureFromUrlLoader(Ref<content::IUrlCacher> cacher) : cacher(std::move(cacher)) {}

    Ref<Texture> LoadTextureFromUrl(const std::string& url) override;

private:
    Ref<content::IUrlCacher> cacher;
};

} // namespace fizzmere::purchases::offers
