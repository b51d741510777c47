#include "engine/particles/ParticleEmitter.h"

#include "engine/render/Mesh.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"

#include <span>

namespace fizzmere {
namespace {

using ParticleEmitterTest = EngineTest;

TEST_F(ParticleEmitterTest, DelayDurationAndLifetimeGiveAllTiming)
{
    const auto root = InstantiateJson(R"({"ParticleEmitter": {"lifetime": 0.1},
      "#Child": {"ParticleEmitter": {"startDelay": 0.25, "duration": 1, "lifetime": 0.5, "burst": 3, "rate": 8}}})");
    const auto parent = root->GetComponent<ParticleEmitter>();
    const auto child = root->Find("Child")->GetComponent<ParticleEmitter>();
    EXPECT_EQ(parent->TotalLifetime(), 1.75f);

    parent->Play();
    std::vector<std::size_t> counts;
    for (int i = 0; i < 7; ++i)
    {
        Step(1, 0.25f);
        counts.push_back(child->Particles().size());
    }
    EXPECT_THAT(counts, testing::ElementsAre(3, 5, 4, 4, 4, 2, 0));
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleEmitterTest, PausesSwitchesItsEmissionAndLeavesParticlesInTheWorld)
{
    const auto root = InstantiateJson(R"({"scale": 2, "ParticleEmitter": {"playOnEnable": true, "loop": true,
      "worldSpace": true, "rate": 4, "lifetime": 9, "speed": 40, "direction": 90, "spread": 0, "size": 10}})");
    const auto emitter = root->GetComponent<ParticleEmitter>();
    Step(1, 0.25f);
    root->SetPosition({500, 0, 0});
    emitter->SetEmissionEnabled(false);
    Step(1, 0.25f);
    emitter->Pause();
    Step(4, 0.25f);

    ASSERT_EQ(emitter->Particles().size(), 1u);
    EXPECT_LT(glm::distance(emitter->WorldBounds().max, Vector3(10, 30, 0)), 0.01f);
    emitter->SetWorldSpace(false);
    EXPECT_LT(glm::distance(emitter->WorldBounds().max, Vector3(10, 30, 0)), 0.01f);

    root->SetActive(false);
    EXPECT_TRUE(emitter->Particles().empty());
}

TEST_F(ParticleEmitterTest, DrawsEachParticleAsAQuadAroundIt)
{
    const auto root = InstantiateJson(R"({"ParticleEmitter": {"playOnEnable": true, "burst": 3, "lifetime": 9,
      "speed": [10, 40], "direction": 90, "spread": 180, "size": 10}})");
    const auto emitter = root->GetComponent<ParticleEmitter>();
    Step(2, 0.25f);
    ASSERT_EQ(emitter->Particles().size(), 3u);

    const auto expectQuadsAroundTheParticles = [&] {
        const std::size_t count = emitter->Particles().size();
        const Mesh* mesh = emitter->MeshToDraw();
        ASSERT_EQ(mesh->VertexCount(), static_cast<int>(4 * count));
        std::vector<int> triangles;
        for (int corner = 0; corner < static_cast<int>(4 * count); corner += 4)
            triangles.insert(triangles.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
        EXPECT_EQ(mesh->Triangles(), triangles);
        EXPECT_EQ(mesh->uvs.size(), 4 * count);
        EXPECT_EQ(mesh->colors.size(), 4 * count);
        for (std::size_t quad = 0; quad < count; ++quad)
        {
            const auto corners = std::span(mesh->vertices).subspan(4 * quad, 4);
            const Vector3 middle = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0f;
            EXPECT_LT(glm::distance(middle, emitter->Particles()[quad].position), 0.001f) << quad;
            EXPECT_NEAR(glm::distance(corners[0], corners[2]), std::sqrt(200.0f), 0.01f) << quad;
        }
    };
    // Twice, since the mesh is rebuilt in every frame.
    expectQuadsAroundTheParticles();
    expectQuadsAroundTheParticles();
    EXPECT_THAT(emitter->MeshToDraw()->Triangles(),
                testing::ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11));

    // A second burst doubles the quads; once the first has lived out its time, the mesh shrinks back.
    emitter->Play();
    Step(1, 0.25f);
    ASSERT_EQ(emitter->Particles().size(), 6u);
    expectQuadsAroundTheParticles();
    Step(35, 0.25f);
    ASSERT_EQ(emitter->Particles().size(), 3u);
    expectQuadsAroundTheParticles();
}

} // namespace
} // namespace fizzmere
