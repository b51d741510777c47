/*
 * Keeps both fades on the view manager's single front fill: 0.75 dims, 0 clears.
 */
#include "game/boot/providers/CameraFade.h"

#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

void CameraFade::FadeOut()
{
    ui::UIViewManager::Instance()->SetFrontFill(FadedAlpha);
}

void CameraFade::FadeIn()
{
    ui::UIViewManager::Instance()->SetFrontFill(0);
}

} // namespace fizzmere::game
