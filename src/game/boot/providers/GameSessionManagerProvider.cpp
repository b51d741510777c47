/*
 * Gives the session manager its configuration and tells it whether a map view can be found, and is
 * published under the provider interface alone. The configuration getter is obtained once at
 * construction but read again on every call.
 */
#include "game/boot/providers/GameSessionManagerProvider.h"

#include "device/session/GameSessionManager.h"
#include "foundation/boot/SystemBuilder.h"
#include "map/MapViewBase.h"
#include "runtime/configuration/ConfigGetter.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {
namespace {

using device::GameSessionConfig;
using runtime::IConfigurationGetterFactory;
using IProvider = device::GameSessionManager::IGameSessionManagerProvider;

class GameSessionManagerProvider : public IProvider
{
public:
    explicit GameSessionManagerProvider(Ref<IConfigurationGetterFactory> configurations)
        : config(configurations->GetConfiguration<GameSessionConfig>())
    {}

    // The section is dereferenced directly, so it must be present when this is called. The caller
    // gets a copy.
    GameSessionConfig Configuration() const override { return *config->Get(); }

    bool IsOnAMap() const override
    {
        const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
        // The weak reference is tested first, so without a view manager the answer is simply
        // false.
        return views && views->FindView<map::MapViewBase>();
    }

private:
    Ref<runtime::IConfigGetter<GameSessionConfig>> config;
};

} // namespace

foundation::SystemBuilder GameSessionManagerProviderSystemBuilder()
{
    return [](Ref<IConfigurationGetterFactory> configurations) {
        return foundation::Publish<IProvider>(New<GameSessionManagerProvider>(configurations));
    };
}

} // namespace fizzmere::game
