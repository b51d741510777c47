#pragma once

#include "engine/scene/Component.h"
#include "user_support/core/Message.h"

#include <vector>

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::user_support {

class IConversations;
class IUnreadMessages;

/// The count of new support messages beside a button that leads to support. Engagement rewards alone, which the
/// map's popup hands out by itself, show no badge. Without the support services it stays hidden.
class MessagesBadgeBehaviour : public Component
{
public:
    MessagesBadgeBehaviour();

    /// For screens that hand the services in themselves.
    void Initialize(Ref<IConversations> conversations, Ref<IUnreadMessages> unreadMessages);

    static void Describe(TypeBuilder<MessagesBadgeBehaviour>& type);

private:
    void OnStarted() override;
    void OnDestroyed() override { Unsubscribe(); }
    void CollectDependencies();
    void Initialize();
    void Unsubscribe();
    void NewMessagesAvailable(const std::vector<Ref<Message>>& messages);
    void Loaded();
    void ShowCount(int count);

    Weak<ui::UISprite> badge;
    Weak<ui::UILabel> label;
    Ref<IUnreadMessages> unreadMessages;
    Ref<IConversations> conversations;
};

} // namespace fizzmere::user_support
