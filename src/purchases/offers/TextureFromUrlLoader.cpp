/*
 * Looks a picture up by its address in the cacher and returns the answer unchanged.
 */
#include "purchases/offers/TextureFromUrlLoader.h"

#include "content/url_caching/UrlCacher.h"

namespace fizzmere::purchases::offers {

Ref<Texture> TextureFromUrlLoader::LoadTextureFromUrl(const std::string& url)
{
    return cacher->LoadTextureFromCache(url);
}

} // namespace fizzmere::purchases::offers
