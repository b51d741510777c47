/*
 * Keeps a badge and its number in step with the unread support messages. The services come either
 * from the repository when the component starts or from a screen that hands them in, and both ways
 * end in the private Initialize, which subscribes and shows a first count. After that, each
 * service event brings its own count to ShowCount, the one place that decides whether the badge is
 * visible.
 */
#include "user_support/ui/MessagesBadgeBehaviour.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/ManagerRepository.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"
#include "user_support/core/Conversations.h"
#include "user_support/core/SupportQueries.h"
#include "user_support/core/UnreadMessages.h"

#include <fmt/format.h>

namespace fizzmere::user_support {

// The null services let the other methods call both members without a null check, even if no real
// service turns up.
MessagesBadgeBehaviour::MessagesBadgeBehaviour()
    : unreadMessages(New<NullUnreadMessages>()), conversations(New<NullConversations>())
{}

void MessagesBadgeBehaviour::Initialize(Ref<IConversations> conversationsToShow, Ref<IUnreadMessages> unread)
{
    // Must run before the members are replaced: Unsubscribe works on the services held now, and
    // the old ones would otherwise go on calling this badge.
    Unsubscribe();
    conversations = std::move(conversationsToShow);
    unreadMessages = std::move(unread);
    Initialize();
}

void MessagesBadgeBehaviour::OnStarted()
{
    CollectDependencies();
    Initialize();
}

void MessagesBadgeBehaviour::CollectDependencies()
{
    // The registration puts the two services into the repository, never the system that made them.
    using foundation::ManagerRepository;
    // Takes both services or neither, so a real one is not paired here with a null one.
    if (ManagerRepository::Has<IConversations>() && ManagerRepository::Has<IUnreadMessages>())
    {
        conversations = ManagerRepository::Get<IConversations>();
        unreadMessages = ManagerRepository::Get<IUnreadMessages>();
    }
}

void MessagesBadgeBehaviour::Initialize()
{
    if (badge)
        badge->Owner()->SetActive(false);
    unreadMessages->NewMessagesAvailable.Subscribe(this, &MessagesBadgeBehaviour::NewMessagesAvailable);
    conversations->Loaded.Subscribe(this, &MessagesBadgeBehaviour::Loaded);
    ShowCount(unreadMessages->GetNumberOfUnreadMessagesAvailableOnServer());
}

void MessagesBadgeBehaviour::Unsubscribe()
{
    unreadMessages->NewMessagesAvailable.UnsubscribeAll(this);
    conversations->Loaded.UnsubscribeAll(this);
}

void MessagesBadgeBehaviour::NewMessagesAvailable(const std::vector<Ref<Message>>& messages)
{
    ShowCount(static_cast<int>(messages.size()));
}

void MessagesBadgeBehaviour::Loaded()
{
    ShowCount(static_cast<int>(conversations->GetUnreadConversationMessages().size()));
}

void MessagesBadgeBehaviour::ShowCount(int count)
{
    if (!badge)
        return;
    // With a count of 2 but only FACEBOOK messages the badge stays hidden. With a count of 0 the
    // query is not run at all.
    const bool show =
        count >= 1 &&
        HasMessageWithDifferentContextQuery(unreadMessages).HasMessageWithDifferentContext(MessageContext::FACEBOOK);
    badge->Owner()->SetActive(show);
    if (show && label)
        label->SetText(fmt::format("{}", count));
}

void MessagesBadgeBehaviour::Describe(TypeBuilder<MessagesBadgeBehaviour>& type)
{
    type.Name("UserSupport.MessagesBadgeBehaviour")
        .Base<Component>()
        .Field("badge", &MessagesBadgeBehaviour::badge)
        .Field("label", &MessagesBadgeBehaviour::label);
}

} // namespace fizzmere::user_support
