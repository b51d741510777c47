/*
 * Fills a type module with the board's visual systems and components, in two styles. Some types
 * are added by type alone, several to a call; others get a name string and chain their base and
 * fields on to it. Each field pairs a string key with a member pointer, and the two are
 * independent of each other.
 */
#include "board_view/systems/RegisterSystemTypes.h"

#include "board_view/systems/BoardEdge.h"
#include "board_view/systems/BoosterButton.h"
#include "board_view/systems/CoinPanel.h"
#include "board_view/systems/InGameBackground.h"
#include "board_view/systems/MatchHintSystem.h"
#include "board_view/systems/PieceCreatorAnimator.h"
#include "board_view/systems/SpreadableVisuals.h"
#include "board_view/systems/TapFeedbackSystems.h"
#include "board_view/systems/VisualShufflerAnimator.h"
#include "core/types/TypeRegistry.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::board_view {

void RegisterSystemTypes(TypeModule& module)
{
    module.Add<CellMeshSystem, BoardEdge, SpreadableMesh, SpreadableVisualSystem>();
    // Its base is added by the call before this one; BoosterPieceSelectionSystem likewise follows
    // BlinkingSystem.
    module.Add<CellBackgroundMeshSystem>("CellBackgroundMeshSystem").Base<CellMeshSystem>();

    module
        .Add<BlinkingSystem, MatchHintSystem, PieceClickWobblerSystem, PieceCreatorAnimator, VisualShufflerAnimator>();
    module.Add<BoosterPieceSelectionSystem>("BoosterPieceSelectionSystem").Base<BlinkingSystem>();

    module.Add<BoosterButton, CoinAnimation, CoinPanel>();

    using BackgroundTexture = BackgroundSettings::BackgroundTexture;
    using BackgroundWallDetail = BackgroundSettings::BackgroundWallDetail;
    module.Add<BackgroundSettings>();
    // The registered name joins the outer and the nested type with a dot, where C++ has two
    // colons. Keys need not match the members' spelling: "RepeatSize" stands for repeatSize, while
    // "texture" is the same in both. Renaming a member therefore leaves its key as it was.
    module.Add<BackgroundTexture>("BackgroundSettings.BackgroundTexture")
        .Field("name", &BackgroundTexture::name)
        .Field("texture", &BackgroundTexture::texture)
        .Field("RepeatSize", &BackgroundTexture::repeatSize)
        .Field("UIElementHeight", &BackgroundTexture::uiElementHeight)
        .Field("isDefault", &BackgroundTexture::isDefault);
    module.Add<BackgroundWallDetail>("BackgroundSettings.BackgroundWallDetail")
        .Field("name", &BackgroundWallDetail::name)
        .Field("prefab", &BackgroundWallDetail::prefab)
        .Field("isDefault", &BackgroundWallDetail::isDefault);
    module.Add<BackgroundTextureToggler>("BackgroundTextureToggler")
        .Base<Component>()
        .Field("textureQuad", &BackgroundTextureToggler::textureQuad);
    module.Add<BackgroundPrefabLoader>("BackgroundPrefabLoader").Base<Component>();
    // All three keys are capitalised, unlike the members that they lead to.
    module.Add<InGameBackground>("InGameBackground")
        .Base<Component>()
        .Field("Ground", &InGameBackground::ground)
        .Field("Wall", &InGameBackground::wall)
        .Field("WallDetails", &InGameBackground::wallDetails);
}

} // namespace fizzmere::board_view
