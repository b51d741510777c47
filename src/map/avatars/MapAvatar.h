#pragma once

#include "accounts/user/CloudUser.h"
#include "engine/scene/Component.h"
#include "foundation/fibers/Fiber.h"

#include <map>
#include <optional>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::ui {
class UIAdvancedFlowLayout;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::map {

class IUserImagesUpdater;
class PortraitLoader;
class UserImageWidget;

/// A player's portrait in a frame that points at a dot, with a VIP badge and an icon for each feature that marks it.
class MapAvatar : public Component
{
public:
    /// What an avatar asks of the game.
    class IDataRetriever : public virtual Object
    {
    public:
        virtual std::optional<accounts::CloudUser> GetCachedMe() const = 0;

        /// Blank without a registered device.
        virtual std::string GetCloudDeviceId() const = 0;
        virtual Ref<IUserImagesUpdater> UserImagesUpdater() const = 0;
        virtual Ref<accounts::IAccount> Account() const = 0;
        virtual bool IsPlayerVIP() const = 0;
        virtual bool GetVIPStatusForCloudUser(const std::optional<accounts::CloudUser>& user) const = 0;
    };

    enum class BackgroundSide
    {
        Left,
        None,
        Right,
    };

    void Initialize(Ref<IDataRetriever> dataRetriever, std::optional<accounts::CloudUser> user, std::string deviceId);
    void UpdateUser(std::optional<accounts::CloudUser> user) { cloudUser = std::move(user); }
    virtual void UpdatePortrait();

    /// The device id is compared even when it is blank.
    bool IsMe() const;
    void SetVIP(bool vip);

    /// Which side of its dot it stands on.
    void SetSide(BackgroundSide side);

    /// One icon for each type; a second of the same type is ignored.
    void AddAdditionalIcon(const std::string& iconType, const Ref<SceneObject>& iconTemplate);
    void RemoveAdditionalIcon(const std::string& iconType);

    const std::optional<accounts::CloudUser>& CloudUser() const { return cloudUser; }
    const std::string& DeviceId() const { return deviceId; }

    static void Describe(TypeBuilder<MapAvatar>& type);

private:
    void OnCreated() override;
    void OnDestroyed() override;

    Weak<UserImageWidget> userImageWidget;
    Weak<SceneObject> backgroundLeft;
    Weak<SceneObject> backgroundRight;
    Weak<SceneObject> backgroundNone;
    Weak<SceneObject> vipPivot;
    Weak<ui::UIAdvancedFlowLayout> additionalIconsLayout;

    Ref<IDataRetriever> retriever;
    std::optional<accounts::CloudUser> cloudUser;
    std::string deviceId;
    std::map<std::string, Weak<SceneObject>> additionalIcons;
    Ref<PortraitLoader> portraitLoader;
};

/// Beside a crowded dot: how many avatars more there are than are drawn.
class ExtraAvatar : public Component
{
public:
    void SetCount(int count);

    static void Describe(TypeBuilder<ExtraAvatar>& type);

private:
    Weak<ui::UILabel> playerCount;
};

/// The sprite on its object grows and fades, over and over, while the flash is enabled.
class FlashAtCurrentLevel : public Component
{
public:
    void ResetAnimation();

    static void Describe(TypeBuilder<FlashAtCurrentLevel>& type);

private:
    void OnEnabled() override { ResetAnimation(); }
    void OnDisabled() override { anim->Terminate(); }
    void OnDestroyed() override { anim->Terminate(); }
    void Update() override { anim->Step(); }
    Routine Pulse();

    Ref<Fiber> anim = New<Fiber>(FiberBucket::Manual);
    float growth = 1;
    float duration = 1;
};

} // namespace fizzmere::map
