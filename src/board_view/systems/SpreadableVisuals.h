#pragma once

#include "board/ecs/EngineBehaviourSystem.h"
#include "board_view/systems/CellSet.h"
#include "core/math/Rect.h"

namespace fizzmere {
class Material;
class Mesh;
} // namespace fizzmere

namespace fizzmere::board_view {

class SoundReference;

/// One cell of a blob that may cover many: four quarters, which show a rim only where the blob ends.
/// The mesh spans -1 to 1, and is drawn by the MeshRenderer of its object.
class SpreadableMesh : public Component
{
public:
    /// A mask has the bits of the sides that face no other part of the blob.
    enum OpenSide
    {
        Top = 1,
        Right = 2,
        Bottom = 4,
        Left = 8,
        AllSides = 15,
    };

    /// Builds every mesh on the object and below it.
    static void BuildAll(const SceneObject& object, int mask);

    void BuildMesh(int mask);

    /// The quarters count clockwise from the top left.
    Rect GetTexcoords(int mask, int placement) const;

    static void Describe(TypeBuilder<SpreadableMesh>& type);

    /// Draws nothing unless two sides that meet are open.
    bool onlyDoCorners = false;

    /// The texture holds one rounded blob, from its left edge to here.
    float scaleX = 0.5f;

private:
    Ref<Mesh> mesh;
};

/// Joins the spreadables up, makes them ripple, and plays a sound when they grow.
class SpreadableVisualSystem : public board::EngineBehaviourSystem
{
public:
    static void Describe(TypeBuilder<SpreadableVisualSystem>& type);

    Ref<Material> material;
    Ref<Material> highlightMaterial;
    float scrollSpeed = 0;
    Weak<SceneObject> boardScale;
    Weak<SoundReference> spreadingSound;

private:
    void SetComponentTypes(board::ComponentList& types) override;
    void Initialize(board::World& world) override;
    void EntityAdded(board::Entity& entity) override;
    void EntityRemoved(board::Entity& entity) override;
    void Step(float dt) override;
    void WorldCleared() override { isFirstFrame = true; }

    CellSet cellPoints;
    float waveTime = 0;
    bool shouldPlaySpreadingSound = false;
    bool isFirstFrame = true;
};

/// Joins the spreadables up in a world that is being edited.
class SpreadableVisualEditorSystem : public board::System
{
public:
    void SetComponentTypes(board::ComponentList& types) override;
    void EntityAdded(board::Entity& entity) override;
    void EntityRemoved(board::Entity& entity) override;
    void Update(float dt) override;

private:
    CellSet cellPoints;
};

} // namespace fizzmere::board_view
