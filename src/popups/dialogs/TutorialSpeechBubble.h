#pragma once

#include "core/math/Color.h"
#include "engine/scene/Component.h"
#include "level/data/Tutorial.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::ui {
class UILabel;
class UIResourceQuad;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// A character's picture and name beside a message that types itself in.
class TutorialSpeechBubble : public Component
{
public:
    struct CharacterTexture
    {
        level::Tutorial::Character character = {};
        std::string texture;

        /// Of the name tag.
        Color color;
    };

    std::string Message() const;

    /// An empty one hides the bubble.
    void SetMessage(const std::string& text);

    /// A character without an entry changes nothing.
    void SetCharacter(level::Tutorial::Character character);

    /// Has the font draw the glyphs of a message and of a character's name tag, as this bubble would print them, ahead
    /// of showing them.
    void DrawAhead(const std::string& text, level::Tutorial::Character character);

    static void RegisterTypes(TypeModule& module);

private:
    Weak<ui::UILabel> message;
    Weak<ui::UIResourceQuad> characterTexture;
    Weak<ui::UISprite> nameTagSprite;
    Weak<ui::UILabel> nameTagLabel;
    std::vector<CharacterTexture> characters;
};

} // namespace fizzmere::popups
