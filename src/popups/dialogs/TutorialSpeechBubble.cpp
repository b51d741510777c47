/*
 * Drives a tutorial bubble: the message and its visibility are set by one call, the speaker's
 * picture, name and tag colour by another. A table of entries, one character each, supplies the
 * speaker's look, and glyphs can be drawn before either call.
 */
#include "popups/dialogs/TutorialSpeechBubble.h"

#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

void TutorialSpeechBubble::RegisterTypes(TypeModule& module)
{
    module.Add<CharacterTexture>("TutorialSpeechBubble.CharacterTexture")
        .Field("character", &CharacterTexture::character)
        .Field("texture", &CharacterTexture::texture)
        .Field("color", &CharacterTexture::color);
    module.Add<TutorialSpeechBubble>("TutorialSpeechBubble")
        .Base<Component>()
        .Field("message", &TutorialSpeechBubble::message)
        .Field("characterTexture", &TutorialSpeechBubble::characterTexture)
        .Field("nameTagSprite", &TutorialSpeechBubble::nameTagSprite)
        .Field("nameTagLabel", &TutorialSpeechBubble::nameTagLabel)
        .Field("characters", &TutorialSpeechBubble::characters);
}

std::string TutorialSpeechBubble::Message() const
{
    return message ? message->Text() : "";
}

void TutorialSpeechBubble::SetMessage(const std::string& text)
{
    Owner()->SetActive(!text.empty());
    if (!message)
        return;
    // Typing goes back to the start before the text changes, so that a new message does not appear
    // already typed.
    message->SetTypingProgress(0);
    message->SetText(text);
}

void TutorialSpeechBubble::SetCharacter(level::Tutorial::Character character)
{
    // The first entry for the character wins if the table holds several.
    const auto entry = std::ranges::find(characters, character, &CharacterTexture::character);
    if (entry == characters.end())
        return;
    characterTexture->SetTextureResource(entry->texture);
    nameTagSprite->SetColor(entry->color);
    nameTagLabel->SetText(L::Get(EnumName(character)));
}

void TutorialSpeechBubble::DrawAhead(const std::string& text, level::Tutorial::Character character)
{
    if (message)
        message->DrawAheadOf(text);
    // The name goes through the same lookup as in SetCharacter; otherwise glyphs of another text
    // would be prepared.
    if (nameTagLabel)
        nameTagLabel->DrawAheadOf(L::Get(EnumName(character)));
}

} // namespace fizzmere::popups
