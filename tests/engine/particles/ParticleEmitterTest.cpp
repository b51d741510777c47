/*
 * Builds emitters from JSON, advances them with Step and checks the particles, the mesh and the
 * draw list that come of it. Bursts and rates give birth as frames pass, particles age and leave
 * from the front, and their quads are made from the state at the time of asking. The mesh serves
 * as the reference for the direct path into the draw list. Some tests also read shared state,
 * namely the random stream and the engine log, so the order of seeding, stepping and reading
 * matters there.
 */
#include "engine/particles/ParticleEmitter.h"

#include "core/math/Scalar.h"
#include "engine/EngineLog.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/SpriteSheet.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Templates.h"

#include <cstring>
#include <span>
#include <string>

namespace fizzmere {
namespace {

using ParticleEmitterTest = EngineTest;

TEST_F(ParticleEmitterTest, DelayDurationAndLifetimeGiveAllTiming)
{
    // A key that begins with # makes a child object of that name, which Find then looks up without
    // the #.
    const auto root = InstantiateJson(R"({"ParticleEmitter": {"lifetime": 0.1},
      "#Child": {"ParticleEmitter": {"startDelay": 0.25, "duration": 1, "lifetime": 0.5, "burst": 3, "rate": 8}}})");
    const auto parent = root->GetComponent<ParticleEmitter>();
    const auto child = root->Find("Child")->GetComponent<ParticleEmitter>();
    // The parent answers for its whole tree, and the child lasts longest: 0.25 delay + 1 duration
    // + 0.5 lifetime = 1.75.
    EXPECT_EQ(parent->TotalLifetime(), 1.75f);

    parent->Play();
    std::vector<std::size_t> counts;
    for (int i = 0; i < 7; ++i)
    {
        // Each step of 0.25 seconds brings 2 particles at a rate of 8, and a particle lives for
        // two steps. The burst of 3 comes when the delay ends, then 3 + 2 = 5, then 2 + 2 = 4 once
        // the burst is gone. Births stop at 1.25 seconds, which leaves 2 and then 0.
        Step(1, 0.25f);
        counts.push_back(child->Particles().size());
    }
    EXPECT_THAT(counts, testing::ElementsAre(3, 5, 4, 4, 4, 2, 0));
    EXPECT_FALSE(child->IsPlaying());
}

// Every emitter in the tree below, however deep and whether its object is active or not, in its own order.
TEST_F(ParticleEmitterTest, PlayPauseStopAndTheLifetimeReachEveryEmitterBelow)
{
    const auto root = InstantiateJson(R"({"ParticleEmitter": {"lifetime": 0.5, "duration": 1},
      "#Off": {"active": false, "ParticleEmitter": {"lifetime": 1, "duration": 1},
        "#Deep": {"#Deeper": {"ParticleEmitter": {"startDelay": 2, "lifetime": 1, "duration": 1}}}},
      "#Other": {"ParticleEmitter": {"lifetime": 3}}})");
    const auto top = root->GetComponent<ParticleEmitter>();
    const std::vector<Weak<ParticleEmitter>> all = root->GetComponentsInChildren<ParticleEmitter>(Inactive::Include);
    ASSERT_EQ(all.size(), 4u);
    // Deeper decides this, with 2 + 1 + 1, although it sits below an inactive object and its
    // direct parent has no emitter.
    EXPECT_EQ(top->TotalLifetime(), 4.f);

    // Takes a pointer to one of the state queries and asks it of every emitter, so that one
    // matcher can check the whole tree.
    const auto each = [&all](bool (ParticleEmitter::*is)() const) {
        std::vector<bool> values;
        for (const Weak<ParticleEmitter>& emitter : all)
            values.push_back(((*emitter).*is)());
        return values;
    };
    top->Play();
    EXPECT_THAT(each(&ParticleEmitter::IsPlaying), testing::Each(true));
    top->Pause();
    EXPECT_THAT(each(&ParticleEmitter::IsPaused), testing::Each(true));
    // Play on a paused tree resumes it, so the paused state must be gone while playing still
    // holds.
    top->Play();
    EXPECT_THAT(each(&ParticleEmitter::IsPaused), testing::Each(false));
    EXPECT_THAT(each(&ParticleEmitter::IsPlaying), testing::Each(true));
    top->Stop();
    EXPECT_THAT(each(&ParticleEmitter::IsPlaying), testing::Each(false));
}

TEST_F(ParticleEmitterTest, PausesSwitchesItsEmissionAndLeavesParticlesInTheWorld)
{
    const auto root = InstantiateJson(R"({"scale": 2, "ParticleEmitter": {"playOnEnable": true, "loop": true,
      "worldSpace": true, "rate": 4, "lifetime": 9, "speed": 40, "direction": 90, "spread": 0, "size": 10}})");
    const auto emitter = root->GetComponent<ParticleEmitter>();
    // One particle is born, from a rate of 4 over a quarter of a second, while the object is still
    // at the origin.
    Step(1, 0.25f);
    root->SetPosition({500, 0, 0});
    // Switched off before the next step, which would otherwise bring a second particle at the new
    // place.
    emitter->SetEmissionEnabled(false);
    Step(1, 0.25f);
    emitter->Pause();
    // The pause must hold the particle where it is; four running steps would carry it another 80
    // units up.
    Step(4, 0.25f);

    ASSERT_EQ(emitter->Particles().size(), 1u);
    // The particle flew one step, 40 * 0.25 = 10, doubled by the scale to 20 up. Its quad is 20
    // wide, so the far corner is at (10, 30), and the object's move to x 500 has not taken it
    // along.
    EXPECT_LT(glm::distance(emitter->WorldBounds().max, Vector3(10, 30, 0)), 0.01f);

    // Deactivating the object drops its living particles at once, without a further step.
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

    // Checks the mesh against the particles as they are now, so it can be called again after any
    // step. A failed ASSERT leaves just this lambda, and the test goes on.
    const auto expectQuadsAroundTheParticles = [&] {
        const std::size_t count = emitter->Particles().size();
        const Mesh* mesh = emitter->MeshToDraw();
        ASSERT_EQ(mesh->VertexCount(), static_cast<int>(4 * count));
        std::vector<int> triangles;
        // Two triangles share the diagonal from corner 0 to corner 2, so the second quad has 4, 5,
        // 6 and 4, 6, 7.
        for (int corner = 0; corner < static_cast<int>(4 * count); corner += 4)
            triangles.insert(triangles.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
        EXPECT_EQ(mesh->Triangles(), triangles);
        EXPECT_EQ(mesh->uvs.size(), 4 * count);
        EXPECT_EQ(mesh->colors.size(), 4 * count);
        for (std::size_t quad = 0; quad < count; ++quad)
        {
            const auto corners = std::span(mesh->vertices).subspan(4 * quad, 4);
            // The mean of the corners and the length of the diagonal do not depend on how the quad
            // is turned. A square of 10 has a diagonal of the root of 200, about 14.14.
            const Vector3 middle = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0f;
            EXPECT_LT(glm::distance(middle, emitter->Particles()[quad].position), 0.001f) << quad;
            EXPECT_NEAR(glm::distance(corners[0], corners[2]), std::sqrt(200.0f), 0.01f) << quad;
        }
    };
    // Twice, since the mesh is rebuilt in every frame.
    expectQuadsAroundTheParticles();
    expectQuadsAroundTheParticles();
    // The indices are spelled out once, so that the check does not rest on the loop above alone.
    EXPECT_THAT(emitter->MeshToDraw()->Triangles(),
                testing::ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11));

    // A second burst doubles the quads; once the first has lived out its time, the mesh shrinks back.
    emitter->Play();
    Step(1, 0.25f);
    ASSERT_EQ(emitter->Particles().size(), 6u);
    expectQuadsAroundTheParticles();
    // The 8.75 seconds bring the first burst to an age of 9.25, past its lifetime of 9, and the
    // second to 8.75, which still lives.
    Step(35, 0.25f);
    ASSERT_EQ(emitter->Particles().size(), 3u);
    expectQuadsAroundTheParticles();

    // Two more bursts, and then the oldest three go while six live on: only the six are drawn.
    for (int burst = 0; burst < 2; ++burst)
    {
        emitter->Play();
        Step(1, 0.1f);
    }
    ASSERT_EQ(emitter->Particles().size(), 9u);
    // The oldest burst was 8.95 seconds old after the loop and passes 9 in this step, while the
    // two new bursts stay.
    Step(1, 0.1f);
    ASSERT_EQ(emitter->Particles().size(), 6u);
    expectQuadsAroundTheParticles();
}

// Each particle takes the picture of a sprite that the emitter names, which may change between births. A copy that
// named the same sprites keeps taking its own.
TEST_F(ParticleEmitterTest, TakesTheSpritesThatItNamesAtEachBirth)
{
    const char* const json = R"({"ParticleEmitter": {"playOnEnable": true, "burst": 3, "lifetime": 9,
      "size": 10, "sheet": "UI/Default", "sprites": ["sparkle"]}})";
    const auto emitter = InstantiateJson(json)->GetComponent<ParticleEmitter>();
    const auto copy = InstantiateJson(json)->GetComponent<ParticleEmitter>();
    // Gives an empty rectangle for a name that the sheet lacks, so the check against Rect() below
    // makes sure that the sprite is there.
    const auto uvsOf = [&](const char* name) {
        const SheetSprite* sprite = emitter->sheet->Find(name);
        return sprite ? emitter->sheet->ToUv(sprite->outer) : Rect();
    };
    ASSERT_NE(uvsOf("sparkle"), Rect());
    // With equal pictures the test could not tell which sprite a particle took.
    ASSERT_NE(uvsOf("star"), uvsOf("sparkle"));

    // The first burst must be born before the name changes, since a particle takes its picture at
    // birth.
    Step(1, 0.1f);
    // Changed in place and without telling the emitter, which has to notice it at the next birth.
    emitter->sprites[0] = "star";
    emitter->Play();
    copy->Play();
    Step(1, 0.1f);
    const auto particles = emitter->Particles();
    ASSERT_EQ(particles.size(), 6u);
    // Particles lie in the order of their births: the first three keep the old sprite, and the
    // three after them show the new one.
    for (std::size_t at = 0; at < particles.size(); ++at)
        EXPECT_EQ(particles[at].uvs, uvsOf(at < 3 ? "sparkle" : "star")) << at;
    const auto copied = copy->Particles();
    ASSERT_EQ(copied.size(), 6u);
    for (std::size_t at = 0; at < copied.size(); ++at)
        EXPECT_EQ(copied[at].uvs, uvsOf("sparkle")) << at;
}

// Emitters that name the same sprites in one sheet, as copies of one effect do, each take those sprites, and one that
// names others after them finds its own; one that names a sprite the sheet lacks fails as its first birth takes it.
TEST_F(ParticleEmitterTest, CopiesOfAnEffectTakeTheSpritesThatEachNames)
{
    const auto emitterWith = [&](const char* name) {
        return InstantiateJson(std::string(R"({"ParticleEmitter": {"playOnEnable": true, "burst": 2, "lifetime": 9,
          "size": 10, "sheet": "UI/Default", "sprites": [")") +
                               name + R"("]}})")
            ->GetComponent<ParticleEmitter>();
    };
    // Equal names come both next to each other and apart, so that a later emitter has to find its
    // own sprites after others have taken different ones.
    const char* const names[] = {"sparkle", "sparkle", "star", "sparkle", "star"};
    std::vector<Weak<ParticleEmitter>> emitters;
    for (const char* name : names)
        emitters.push_back(emitterWith(name));
    Step(1, 0.1f);
    for (std::size_t at = 0; at < emitters.size(); ++at)
    {
        const SpriteSheet& sheet = *emitters[at]->sheet;
        const Rect expected = sheet.ToUv(sheet.Find(names[at])->outer);
        ASSERT_EQ(emitters[at]->Particles().size(), 2u) << at;
        EXPECT_EQ(emitters[at]->Particles()[0].uvs, expected) << at;
        EXPECT_EQ(emitters[at]->Particles()[1].uvs, expected) << at;
    }
    // Without a difference between the two pictures, the comparisons above would prove nothing.
    ASSERT_NE(emitters[0]->Particles()[0].uvs, emitters[2]->Particles()[0].uvs);

    // The failing emitter is made before a sound one, to show that its error does not keep the
    // next from its births in the same step.
    emitterWith("nothing");
    const auto after = emitterWith("star");
    Step(1, 0.1f);
    // Exactly one error is expected, although the burst asked for two births: the first failure
    // ends it.
    EXPECT_THAT(EngineLog::TakeEscapedErrors(), testing::ElementsAre(testing::HasSubstr("has no sprite nothing")));
    ASSERT_EQ(after->Particles().size(), 2u);
    EXPECT_EQ(after->Particles()[0].uvs, emitters[2]->Particles()[0].uvs);
}

// Each birth of a burst takes its draws after the one before it: its place, its flight, its turn, its size, its colour
// and then its sprite. One that names a sprite the sheet lacks fails after the draws of the births before it and its
// own, and the draws stop there.
TEST_F(ParticleEmitterTest, EachBirthTakesItsDrawsInTurnAndAMissingSpriteStopsThem)
{
    const auto emitterWith = [&](const std::string& sprites) {
        return InstantiateJson(R"({"ParticleEmitter": {"burst": 20, "lifetime": 9, "size": 10,
          "colors": ["#FF0000", "#00FF00", "#0000FF"], "sheet": "UI/Default", "sprites": )" +
                               sprites + "}}")
            ->GetComponent<ParticleEmitter>();
    };
    // The number of draws that one birth takes; the last two, at 7 and 8, choose the colour and
    // the sprite. A birth that takes more or fewer draws shifts those of the births after it, and
    // this test fails.
    constexpr std::size_t DrawsEach = 9;
    // Reads ahead what the stream will give from a seed. It moves the shared stream, so the seed
    // has to be set again before the emitter plays.
    const auto drawsFrom = [](std::uint64_t seed, std::size_t count) {
        Random::Seed(seed);
        std::vector<std::uint64_t> draws(count);
        Random::Fill(draws);
        return draws;
    };

    const auto emitter = emitterWith(R"(["sparkle", "star"])");
    // One draw more than the burst uses, 181 in all, so that the last is what the stream should
    // give right after it.
    const std::vector<std::uint64_t> expected = drawsFrom(5, 20 * DrawsEach + 1);
    Random::Seed(5);
    emitter->Play();
    Step(1, 0.1f);
    ASSERT_EQ(emitter->Particles().size(), 20u);
    // Read straight after the step: the burst must have used 180 draws, no more and no fewer.
    EXPECT_EQ(Random::Bits(), expected.back());
    const std::string names[] = {"sparkle", "star"};
    for (std::size_t at = 0; at < 20; ++at)
    {
        const std::uint64_t* draws = expected.data() + at * DrawsEach;
        // The upper end is exclusive, so the draw gives 0 for sparkle or 1 for star.
        const SheetSprite* sprite = emitter->sheet->Find(names[Random::RangeOf(draws[8], 0, 2)]);
        EXPECT_EQ(emitter->Particles()[at].uvs, emitter->sheet->ToUv(sprite->outer)) << at;
        // Of the three colours just the middle one, at index 1, has any green.
        EXPECT_EQ(emitter->Particles()[at].color.g, Random::RangeOf(draws[7], 0, 3) == 1 ? 1.0f : 0.0f) << at;
    }

    const auto missing = emitterWith(R"(["sparkle", "nothing"])");
    const std::vector<std::uint64_t> stream = drawsFrom(7, 20 * DrawsEach + 1);
    std::size_t failing = 0;
    // Looks for the first birth whose sprite draw falls on index 1, the missing name; the births
    // before it all take sparkle.
    while (failing < 20 && Random::RangeOf(stream[failing * DrawsEach + 8], 0, 2) == 0)
        ++failing;
    // If no birth drew the missing sprite, nothing would fail and the checks below would have no
    // meaning.
    ASSERT_LT(failing, 20u) << "a seed whose burst takes the missing sprite";
    Random::Seed(7);
    missing->Play();
    Step(1, 0.1f);
    EXPECT_THAT(EngineLog::TakeEscapedErrors(), testing::ElementsAre(testing::HasSubstr("has no sprite nothing")));
    // The failing birth has used its own nine draws too. If it were the third, at index 2, 27
    // draws would be gone and the next would be stream[27].
    EXPECT_EQ(Random::Bits(), stream[(failing + 1) * DrawsEach]);
}

// Each quad is as large and as opaque as its curves make it at its particle's life, whichever run of lanes the
// particle lies in and wherever the lives cross a key; a fade without keys fades the second half of the life, and one
// of a single key holds its value.
TEST_F(ParticleEmitterTest, EachQuadTakesItsSizeAndFadeFromItsLife)
{
    // Each case pairs a piece of JSON, put at the end of the emitter's fields, with the alpha
    // factor it should give at a life from 0 to 1.
    const struct
    {
        const char* fade;
        float (*expected)(const AnimationCurve& curve, float life);
    } cases[] = {
        {"", [](const AnimationCurve&, float life) { return Clamp01(2 - 2 * life); }},
        {R"(, "alphaOverLife": 0.6)", [](const AnimationCurve&, float) { return 0.6f; }},
        {R"(, "alphaOverLife": [[0, 2], [0.3, 1], [0.7, 0.5], [1, -1]])",
         [](const AnimationCurve& curve, float life) { return Clamp01(curve.Evaluate(life)); }},
    };
    for (const auto& [fade, expected] : cases)
    {
        SCOPED_TRACE(fade);
        const auto root = InstantiateJson(std::string(R"({"scale": 2, "ParticleEmitter": {"playOnEnable": true,
          "rate": 50, "duration": 9, "lifetime": 1, "size": [4, 12], "rotation": [0, 360],
          "colors": ["#FFFFFF80", "#FFFFFF"], "sizeOverLife": [[0, 0.5], [0.25, 1], [1, 0]])") +
                                          fade + "}}");
        const auto emitter = root->GetComponent<ParticleEmitter>();
        // At a rate of 50 a frame brings one particle, and 1.2 seconds outlast the lifetime of 1.
        // So the particles cover nearly the whole life and the oldest have already gone.
        Step(60, 0.02f);
        const auto particles = emitter->Particles();
        ASSERT_GT(particles.size(), 40u);
        // Lanes are taken eight at a time, so a count that is no multiple of 8 leaves a last run
        // partly filled, where a wrong end would show.
        ASSERT_NE(particles.size() % 8, 0u) << "a last run of lanes that the particles do not fill";

        const Mesh* mesh = emitter->MeshToDraw();
        ASSERT_EQ(mesh->VertexCount(), static_cast<int>(4 * particles.size()));
        for (std::size_t at = 0; at < particles.size(); ++at)
        {
            const Particle particle = particles[at];
            // Both curves are read at the share of the lifetime that has passed, not at the age in
            // seconds.
            const float life = particle.age / emitter->lifetime;
            const float grown = emitter->sizeOverLife.Evaluate(life);
            const auto corners = std::span(mesh->vertices).subspan(4 * at, 4);
            // Corners 0 to 1 span the width and 1 to 2 the height. Lengths are compared, since
            // each particle has its own random rotation.
            EXPECT_NEAR(glm::distance(corners[0], corners[1]), particle.size.x * particle.scale * grown, 1e-3f) << at;
            EXPECT_NEAR(glm::distance(corners[1], corners[2]), particle.size.y * particle.scale * grown, 1e-3f) << at;
            EXPECT_FLOAT_EQ(mesh->colors[4 * at].a, particle.color.a * expected(emitter->alphaOverLife, life)) << at;
        }
        // Removes this case's emitter, so that the next case does not step it along.
        root->Destroy();
    }
}

// A quad turns with its particle from frame to frame, and one whose particle never turns keeps the angle it was born
// with: the first corner to the second runs along the particle's width, clockwise by its rotation.
TEST_F(ParticleEmitterTest, EachQuadTurnsWithItsParticle)
{
    // A range with equal ends leaves no chance in it, so both quads start at exactly 30 degrees.
    const auto root = InstantiateJson(R"({"ParticleEmitter": {"playOnEnable": true, "burst": 1, "lifetime": 9,
      "rotation": [30, 30], "size": 10},
      "#Spinning": {"ParticleEmitter": {"playOnEnable": true, "burst": 1, "lifetime": 9, "rotation": [30, 30],
      "spin": [90, 90], "size": 10}}})");
    const auto still = root->GetComponent<ParticleEmitter>();
    const auto spinning = root->Find("Spinning")->GetComponent<ParticleEmitter>();
    const auto widthDirection = [](ParticleEmitter& emitter) {
        const auto& corners = emitter.MeshToDraw()->vertices;
        return Normalized(Vector2(corners[1] - corners[0]));
    };
    // The angle is negated because rotation runs clockwise, while cosine and sine count the other
    // way with y up.
    const auto heading = [](float degrees) {
        return Vector2(std::cos(-degrees * degreesToRadians), std::sin(-degrees * degreesToRadians));
    };
    for (int frame = 1; frame <= 3; ++frame)
    {
        // Half-second frames at 90 degrees a second: the spinning quad stands at 30, 75 and 120
        // degrees, the still one at 30 throughout.
        Step(1, 0.5f);
        ASSERT_EQ(spinning->Particles().size(), 1u);
        EXPECT_LT(glm::distance(widthDirection(*still), heading(30)), 1e-5f) << frame;
        EXPECT_LT(glm::distance(widthDirection(*spinning), heading(spinning->Particles()[0].rotation)), 1e-5f) << frame;
    }
    // Born at the end of the first frame, it has turned in the two after it.
    EXPECT_NEAR(spinning->Particles()[0].rotation, 30 + 90 * 1.0f, 1e-3f);
}

// The draw list takes the quads straight from the emitter; the picture must be the one that its mesh paints, to the
// bit, whatever the shader does with the vertices.
TEST_F(ParticleEmitterTest, DrawsIntoTheListExactlyWhatItsMeshPaints)
{
    Screen::Resize(100, 100);
    const auto camera = SceneObject::Create()->AddComponent<Camera>();
    camera->Owner()->SetPosition({50, 50, 0});
    camera->orthographicSize = 50;
    // The two emitters differ just in whether their particles live in the object's space or in the
    // world's, which decides the matrix that the quads are drawn with.
    const auto emitterIn = [&](bool worldSpace) {
        return InstantiateJson(R"({"position": [40, 60, 0], "scale": 1.5, "ParticleEmitter": {
          "playOnEnable": true, "burst": 30, "rate": 20, "duration": 9, "lifetime": 1.5, "speed": [10, 60],
          "spin": [-200, 200], "rotation": [0, 90], "size": [3, 12], "colors": ["#FF8040", "#2080FFC0", "#FFFFFF"],
          "sizeOverLife": [[0, 0.5], [1, 1.5]], "worldSpace": )" +
                               std::string(worldSpace ? "true" : "false") + "}}")
            ->GetComponent<ParticleEmitter>();
    };
    const auto emitter = emitterIn(false);
    const auto worldly = emitterIn(true);
    // One second in all, less than the lifetime of 1.5, so the burst of 30 is still alive beside
    // the particles that the rate has added.
    Step(20, 0.05f);
    ASSERT_GT(emitter->Particles().size(), 30u);
    ASSERT_EQ(worldly->Particles().size(), emitter->Particles().size());

    // Records one pass of the camera around the given drawing, so that lists made in different
    // ways differ only in how the quads got in.
    const auto listOf = [&](const std::function<void(DrawList&)>& add) {
        DrawList list;
        list.BeginPass(*camera);
        add(list);
        list.EndPass();
        return list;
    };
    // The materials differ in shader, tint, texture offset and extra values, because the direct
    // path must treat the vertices just as the mesh path does for each of them.
    const auto wave = New<Material>("Unlit/Wave", New<Texture>());
    wave->SetMatrix("_World2Board", glm::scale(Matrix(1), Vector3(0.5f)));
    wave->SetFloat("_WaveTime", 1.25f);
    const auto clipped = New<Material>("Unlit/Clip Area");
    clipped->SetVector("_CameraRect", {10, 10, 80, 60});
    const auto tinted = New<Material>("Unlit/Additive");
    tinted->SetTint({1, 0.5f, 0.25f, 0.8f});
    tinted->SetTextureOffset({0.25f, 0.5f});
    // A tint without alpha paints nothing, so neither path may add a quad.
    const auto unseen = New<Material>();
    unseen->SetTint({1, 1, 1, 0});
    // The expected count is given for each case, since two empty lists would also be equal to each
    // other.
    const struct
    {
        Ref<Material> material;
        bool worldSpace;
        Vector3 position;
        std::size_t expectedQuads;
    } cases[] = {
        {New<Material>(), false, {40, 60, 0}, emitter->Particles().size()},
        {tinted, true, {40, 60, 0}, emitter->Particles().size()},
        {New<Material>("Unlit/Texture"), false, {40, 60, 0}, emitter->Particles().size()},
        {wave, true, {40, 60, 0}, emitter->Particles().size()},
        {clipped, false, {40, 60, 0}, emitter->Particles().size()},
        {unseen, false, {40, 60, 0}, 0},
        {New<Material>(), false, {900, 60, 0}, 0},
    };
    // Draws the same particles twice, directly and through the mesh, with no step in between that
    // could move them. Both ways use the same material, which the direct path takes from the
    // emitter and the mesh path is handed.
    const auto expectTheSameDrawing = [&](ParticleEmitter& drawn, const Ref<Material>& material,
                                          std::size_t expectedQuads) {
        drawn.SetSharedMaterial(material);
        const DrawList direct = listOf([&](DrawList& list) { drawn.DrawInto(list); });
        const DrawList throughTheMesh =
            listOf([&](DrawList& list) { list.Add(*drawn.MeshToDraw(), drawn.MeshToWorld(), *material); });

        ASSERT_EQ(direct.Vertices().size(), 4 * expectedQuads);
        ASSERT_EQ(throughTheMesh.Vertices().size(), 4 * expectedQuads);
        for (std::size_t at = 0; at < direct.Vertices().size(); ++at)
        {
            const DrawList::Vertex& mine = direct.Vertices()[at];
            const DrawList::Vertex& theirs = throughTheMesh.Vertices()[at];
            // Compares bytes, not floats: 0 and -0 are equal as numbers but not here, so a
            // different order of arithmetic that changes a single bit is caught.
            ASSERT_TRUE(std::memcmp(&mine, &theirs, sizeof mine) == 0) << "vertex " << at;
        }
        EXPECT_TRUE(std::ranges::equal(direct.Stretches(), throughTheMesh.Stretches()));
        EXPECT_TRUE(std::ranges::equal(direct.Indices(), throughTheMesh.Indices()));
        // Quads of one emitter with one material go into a single call, and an empty drawing
        // leaves no call at all.
        ASSERT_EQ(direct.Calls().size(), expectedQuads > 0 ? 1u : 0u);
        ASSERT_EQ(throughTheMesh.Calls().size(), direct.Calls().size());
        for (std::size_t call = 0; call < direct.Calls().size(); ++call)
        {
            const DrawList::Call& mine = direct.Calls()[call];
            const DrawList::Call& theirs = throughTheMesh.Calls()[call];
            EXPECT_TRUE(std::ranges::equal(mine.Textures(), theirs.Textures()));
            EXPECT_EQ(mine.blend, theirs.blend);
            EXPECT_EQ(mine.shading, theirs.shading);
            EXPECT_EQ(mine.indexCount, theirs.indexCount);
        }
    };
    for (const auto& [material, worldSpace, position, expectedQuads] : cases)
    {
        SCOPED_TRACE(std::string(material->GetShader().name));
        const auto drawn = worldSpace ? worldly : emitter;
        // The emitters are used again from case to case, so each case sets its own position and
        // does not rely on the one before.
        drawn->Owner()->SetPosition(position);
        expectTheSameDrawing(*drawn, material, expectedQuads);
    }

    // The quads go into the list several at a time: any number of them come out the same, on the screen and off it.
    emitter->Owner()->SetActive(false);
    // Both big emitters are done with and would otherwise be stepped along with the small ones
    // below.
    worldly->Owner()->SetActive(false);
    // Counts within one run of eight, exactly one run, and one more than one and than two runs.
    for (const int burst : {1, 5, 8, 9, 17})
    {
        SCOPED_TRACE("burst " + std::to_string(burst));
        const auto few = InstantiateJson(R"({"position": [50, 50, 0], "ParticleEmitter": {"playOnEnable": true,
          "lifetime": 9, "speed": [10, 60], "spin": [-200, 200], "size": [3, 12], "colors": ["#FF8040", "#2080FFC0"],
          "burst": )" + std::to_string(burst) +
                                         "}}");
        // The burst is born in the first step and flies and turns in the other two.
        Step(3, 0.05f);
        const auto fewEmitter = few->GetComponent<ParticleEmitter>();
        ASSERT_EQ(fewEmitter->Particles().size(), static_cast<std::size_t>(burst));
        expectTheSameDrawing(*fewEmitter, New<Material>(), static_cast<std::size_t>(burst));
        // The same particles again, moved off the left of the screen together with their object,
        // and so no quads are expected.
        few->SetPosition({-60, 50, 0});
        expectTheSameDrawing(*fewEmitter, New<Material>(), 0);
        few->SetActive(false);
    }

    // The quads of a short list are written in a whole run, past their count, where the next emitter's quads then
    // go: one list that takes several emitters, one after the other, holds what their meshes paint.
    const auto shortList = [&](int burst, Vector3 position) {
        const auto made = InstantiateJson(R"({"ParticleEmitter": {"playOnEnable": true, "lifetime": 9,
          "speed": [10, 60], "spin": [-200, 200], "size": [3, 12], "colors": ["#FF8040", "#2080FFC0"], "burst": )" +
                                          std::to_string(burst) + "}}");
        made->SetPosition(position);
        return made->GetComponent<ParticleEmitter>();
    };
    // None of the bursts fills a run of eight. The first has 3 quads, so a whole run reaches over
    // the place of the 5 after it, and those must be written over it and not under it.
    const Weak<ParticleEmitter> shortLists[] = {shortList(3, {30, 50, 0}), shortList(5, {60, 40, 0}),
                                                shortList(2, {50, 70, 0})};
    Step(3, 0.05f);
    // One material for all three emitters, so that material cannot be what makes the two lists
    // differ.
    const auto material = New<Material>();
    const DrawList direct = listOf([&](DrawList& list) {
        for (const Weak<ParticleEmitter>& each : shortLists)
        {
            each->SetSharedMaterial(material);
            each->DrawInto(list);
        }
    });
    // The meshes go in in the same order as above, since vertices are compared by their place in
    // the list.
    const DrawList throughTheMeshes = listOf([&](DrawList& list) {
        for (const Weak<ParticleEmitter>& each : shortLists)
            list.Add(*each->MeshToDraw(), each->MeshToWorld(), *material);
    });
    // 10 quads make 40 vertices: the count must leave out what was written past the end of a run.
    ASSERT_EQ(direct.Vertices().size(), 4u * (3 + 5 + 2));
    ASSERT_EQ(throughTheMeshes.Vertices().size(), direct.Vertices().size());
    for (std::size_t at = 0; at < direct.Vertices().size(); ++at)
        ASSERT_TRUE(std::memcmp(&direct.Vertices()[at], &throughTheMeshes.Vertices()[at], sizeof(DrawList::Vertex)) ==
                    0)
            << "vertex " << at;
    // Equal vertices are not enough: the second emitter's begin after the first 12, and the
    // indices have to match the mesh path there as well.
    EXPECT_TRUE(std::ranges::equal(direct.Indices(), throughTheMeshes.Indices()));
}

} // namespace
} // namespace fizzmere
