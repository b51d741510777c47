#include "level/game_screen/GameView.h"

#include "board/ecs/EntityPrefab.h"
#include "board/rules/CollectSystems.h"
#include "board/rules/LevelSimulation.h"
#include "board/rules/ScoreSystem.h"
#include "board/rules/SpawnerSystem.h"
#include "board/rules/components/Attacker.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Colorable.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/PieceMerger.h"
#include "board/session/LevelSession.h"
#include "board_view/audio/AudioManager.h"
#include "board_view/audio/SoundReference.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/effects/FlightEffects.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/goals/CollectGoalCharacterDatabase.h"
#include "board_view/goals/CollectGoalCreator.h"
#include "board_view/systems/BoardEdge.h"
#include "board_view/systems/CameraSystem.h"
#include "board_view/systems/InGameBackground.h"
#include "board_view/systems/MatchHintSystem.h"
#include "board_view/systems/PieceCreatorAnimator.h"
#include "board_view/systems/RenderSystem.h"
#include "board_view/systems/Renderable.h"
#include "board_view/systems/SpreadableVisuals.h"
#include "board_view/systems/TapFeedbackSystems.h"
#include "board_view/systems/VisualShufflerAnimator.h"
#include "board_view/systems/ZSorterSystem.h"
#include "board_view/systems/visuals/EffectVisuals.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/data/ExperienceSettings.h"
#include "level/data/Level.h"
#include "level/data/MainLevelDatabase.h"
#include "level/data/SoundDatabase.h"
#include "level/game_screen/GameViewIntro.h"
#include "level/game_screen/GameViewResult.h"
#include "level/game_screen/GameViewUI.h"
#include "level/game_screen/HotStreakLifeSaverUI.h"
#include "level/game_screen/PieceJump.h"
#include "meta/achievements/AchievementsLevelSessionListener.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "meta/stats/UserCareManager.h"
#include "platform/host/Heap.h"
#include "popups/dialogs/FizzmereLogoView.h"
#include "popups/level/OutOfMovesView.h"
#include "popups/level/PauseMenuView.h"
#include "purchases/piggy_bank/PiggyBankCollector.h"
#include "purchases/piggy_bank/PiggyBankProvider.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIInstantiator.h"

#include <map>
#include <set>

namespace fizzmere::level {

using namespace board;
using namespace board_view;
using namespace popups;
using SessionState = LevelSession::SessionState;

namespace {

constexpr float UnfocusedScale = 0.9f;
constexpr float PauseBeforeWin = 0.3f;
constexpr float PauseBeforeLoss = 0.4f;
constexpr float AftermathStartDelay = 1;
constexpr float PauseAfterAftermath = 1;
constexpr int MovesOfAContinue = 5;
/// The points of the pieces that a bonus rocket clears that float over the board at once, for each rocket.
constexpr int PointsShownForEachRocket = 2;
constexpr char BonusDropId[] = "BonusDrop";
/// What a level takes afresh from a few seconds into its play to its result: its effects, entities and labels take up
/// to about 2.3 MB in the sample levels, most of it in the level's end, and the room's first blocks fill the heap's
/// holes.
constexpr std::size_t LevelHeapRoom = 3 << 20;
/// The room's blocks had in each frame until it is whole, 48 frames: each block's pages take about 0.05 ms, and the
/// whole room in one frame would be among the level's heaviest. A player who taps the moment the board is ready leaves
/// too few frames that wait for a tap to have it only in those.
constexpr std::size_t LevelHeapRoomBlocksAFrame = 1;

AnimationCurve SlideCurve()
{
    return AnimationCurve::EaseInOut(0, 0, 0.4f, 1);
}

Ref<meta::BonusDropManager> BonusDrops()
{
    return foundation::ManagerRepository::Get<meta::BonusDropManager>();
}

std::optional<std::string> SpawnBonusDropIfDue()
{
    if (!BonusDrops()->CanSpawnItem())
        return std::nullopt;
    BonusDrops()->ResetMoves();
    return BonusDropId;
}

void PlayGameMusic()
{
    AudioManager::Instance()->SetMusic(SoundDatabase::Instance()->gameMusic, true);
}

} // namespace

GameView::GameView() = default;

GameView::~GameView() = default;

void GameView::Describe(TypeBuilder<GameView>& type)
{
    type.Name("GameView")
        .Base<UIView>()
        .Field("BoardRoot", &GameView::boardRoot)
        .Field("InputArea", &GameView::inputArea)
        .Field("goalArea", &GameView::goalArea)
        .Field("intro", &GameView::intro)
        .Field("uiInstantiator", &GameView::uiInstantiator)
        .Field("piggyBankCollectorBooster", &GameView::piggyBankCollectorBooster)
        .Field("piggyBankCollectorEndGame", &GameView::piggyBankCollectorEndGame)
        .Field("EntityPrefabDatabase", &GameView::entityPrefabDatabase)
        .Field("boardEdge", &GameView::boardEdge)
        .Field("SpreadableVisualSystem", &GameView::spreadableVisualSystem)
        .Field("pieceCreatorAnimator", &GameView::pieceCreatorAnimator)
        .Field("userExperienceSettings", &GameView::userExperienceSettings)
        .Field("visualShufflerAnimator", &GameView::visualShufflerAnimator)
        .Field("matchHintSystem", &GameView::matchHintSystem)
        .Field("pieceClickWobblerSystem", &GameView::pieceClickWobblerSystem)
        .Field("boosterPieceSelectionSystem", &GameView::boosterPieceSelectionSystem)
        .Field("result", &GameView::result)
        .Field("lifeSaver", &GameView::lifeSaver)
        .Field("environment", &GameView::environment)
        .Field("aftermathPiecesJumpCurve", &GameView::aftermathPiecesJumpCurve)
        .Field("aftermathPiecesScaleCurve", &GameView::aftermathPiecesScaleCurve)
        .Field("aftermathDelayBetweenPieces", &GameView::aftermathDelayBetweenPieces)
        .Field("aftermathSpawnPieceDuration", &GameView::aftermathSpawnPieceDuration)
        .Field("inGameBackground", &GameView::inGameBackground)
        .Field("levelCompleteJingle", &GameView::levelCompleteJingle)
        .Field("backgroundLandscapeRef", &GameView::backgroundLandscapeRef)
        .Method("UIElementSizeChanged", &GameView::OnSizeChanged);
}

void GameView::ViewLoad(const ui::ViewParameters&)
{
    parameters = Parameter(0).Get<Ref<GameViewParameters>>();
    session = parameters->session;

    ui = uiInstantiator->GetInstance<GameViewUI>();
    ui->PauseClicked.Subscribe(this, &GameView::OnPauseButtonClicked);
    ui->onGameViewUIReady = parameters->onGameViewUIReady;
    RegisterPiggyBankSession();
    session->InGameBoosterUsed.Subscribe(this, [this] {
        if (piggyBankCollectorBooster)
            piggyBankCollectorBooster->TriggerAnimationIfFeatureIsActive();
    });

    CreateSimulation();
    inGameBackground->GetInstance<InGameBackground>()->ApplyBackgroundSettings(*session->LevelAsset());
    achievementsListener = New<meta::AchievementsLevelSessionListener>();
    achievementsListener->Initialize(session, simulation);
    PlayGameMusic();
    InitializeBonusDrops();
    lifeSaver->Initialize(ui, session, [this] { BindEvents(); });
    lifeSaver->ShowMovesPanel(false);
}

void GameView::CreateSimulation()
{
    simulation = New<LevelSimulation>();
    simulation->Initialize(entityPrefabDatabase, false);

    World& world = simulation->GetWorld();
    goalArea->AddToWorld(world);
    boardEdge->AddToWorld(world);
    spreadableVisualSystem->AddToWorld(world);
    pieceCreatorAnimator->AddToWorld(world);
    matchHintSystem->AddToWorld(world);
    pieceClickWobblerSystem->AddToWorld(world);
    boosterPieceSelectionSystem->AddToWorld(world);
    world.MoveSystemToEnd<ZSorterSystem>();

    matchHintSystem->SetSimulation(simulation);
    matchHintSystem->enabledFunction = [this] {
        return eventsBound && !intro->IsRunning() && !ui->IsTutorialRunning() && !ui->IsBoosterRunning();
    };
    pieceClickWobblerSystem->ui = ui;
    boosterPieceSelectionSystem->ui = ui;

    BoardCamera()->SetRoot(boardRoot);
    world.GetSystem<RenderSystem>()->ObjectInstantiated.Subscribe(this, &GameView::OnObjectInstantiated);
    visualShufflerAnimator->Initialize(simulation, goalArea);
}

void GameView::InitializeBonusDrops()
{
    const World& world = simulation->GetWorld();
    world.GetSystem<SpawnerSystem>()->customSpawnFunction = SpawnBonusDropIfDue;
    world.GetSystem<CollectSlotCollectSystem>()->EntityCollected.Subscribe(this, &GameView::OnEntityCollected);
    simulation->ClickResultedInAnAttack.Subscribe([](Point) { BonusDrops()->MarkMove(); });
}

void GameView::OnEntityCollected(Entity& piece)
{
    if (piece.Get<Identifiable>().id != BonusDropId)
        return;
    BonusDrops()->CollectDrop();
    ++session->Stats().bonusDropsCollected;

    const Vector3 position(Vector2(simulation->WorldPositionFromLocation(piece.Get<BoardPosition>().position)), -100);
    EffectPool::Instance()->SpawnEffect(EffectNames::BonusDropCollectedEffect, {}, Owner()->Layer(),
                                        {ColorOf(piece), Any(position)});
}

void GameView::ViewWillAppear()
{
    // The level comes in behind a fill, as the map does. What only the map drew leaves the graphics card before the
    // level's pictures come, so that the card never holds both; and the fonts start over here, where it costs the
    // player nothing, so that the level's labels find room without starting them over during play.
    Graphics::ReleaseUndrawnPictures();
    Font::StartAllOver();
    EffectPool::Instance()->KeepSpareCopies();
    ui->BoardLayoutChanged.Subscribe(this, &GameView::OnBoardLayoutChanged);
    ui->Initialize(session, simulation, ViewCamera(), goalArea, boardRoot, parameters->disableLandscapeMode);
    intro->Initialize(ViewCamera(), ui);
    result->Initialize(ViewCamera(), parameters);

    RebuildLevel(false, Level::RandomSeed);
    StartLevel(false, true);

    if (!parameters->slaveMode)
        return;
    intro->Terminate();
    result->Owner()->SetActive(false);
    ui->Owner()->SetActive(false);
    environment->SetActive(false);
}

void GameView::ViewDidDisappear()
{
    Pause();
    intro->Terminate();
    ui->Release();
    visualShufflerAnimator->Release();
    DestroySimulation();

    // The map needs none of what the busiest moments of the level called for.
    if (const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance())
        views->Pools().DropSpares(TypeOf<FizzmereLogoView>());
    board_view::RenderSystem::EmptyPools();
    EffectPool::Instance()->ReleaseSpareCopies();
    FiberCtrl::Pool().DropIdleFibers();
    heapRoom.reset();
    firstTapAwaitedAt.reset();
}

void GameView::DestroySimulation()
{
    // The screen may stay on a while without its board, as a skipped story leaves it through a fade: a change of the
    // screen meanwhile has no board to fit.
    ui->BoardLayoutChanged.UnsubscribeAll(this);
    simulation->Destroy();
}

void GameView::Update()
{
    if (parameters && !parameters->slaveMode)
        Step(true);
}

void GameView::Step(bool runUI)
{
    if (isPaused)
        return;
    simulation->Step(Time::DeltaTime());
    // A match that clears much of the board would otherwise make its effects in its own frame. The board's pieces
    // have their views once it has stepped.
    if (!std::exchange(areHitEffectsPrepared, true))
    {
        PrepareHitEffects(0, &IEffectPool::ReserveEffects, true);
        ReservePieceViews();
        // The logo that a win shows keeps no copy of its own between showings.
        if (const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance())
            views->Pools().Reserve(TypeOf<FizzmereLogoView>());
        ui->PrepareObjectiveAhead();
    }
    if (intro->Step())
        return;
    if (runUI)
        ui->Step(true);
    visualShufflerAnimator->Step();
    // The memory that the level takes as it goes is had once the pictures that only the level's start drew have left
    // the graphics card, a few blocks in each frame, ahead of the level's end, its busiest moments. Until then the game
    // holds the most memory that it holds at once, the pieces' pictures beside those of the start, which the room
    // would add to.
    if (!firstTapAwaitedAt && IsReadyForMove())
        firstTapAwaitedAt = Time::FrameCount();
    if (!heapRoom && firstTapAwaitedAt && Time::FrameCount() - *firstTapAwaitedAt > GraphicsDevice::UndrawnFramesKept)
        heapRoom = std::make_unique<platform::KeptRoom>(LevelHeapRoom, LevelHeapRoomBlocksAFrame);
    if (heapRoom)
        heapRoom->Grow();
}

void GameView::RebuildLevel(bool fromRetry, int levelSeed)
{
    session->Reset(levelSeed);

    const LevelProxy& level = session->Level();
    const int maxMatchGroupSize = As<MainLevelDatabase>(level.LevelCollection())
                                      ? userExperienceSettings->FindMaxMatchGroupSize(level.HumanNumber())
                                      : 0;
    simulation->LoadLevel(*session->LevelAsset(), level.GetLevelDifficulty(), session->LevelSeed(), maxMatchGroupSize);
    session->SetState(SessionState::Playing);
    ui->UpdateUI();
    areHitEffectsPrepared = false;

    // The failed attempt left the board shrunk.
    if (fromRetry)
        BoardCamera()->MakeDirty();
    if (fromRetry)
        RegisterPiggyBankSession();
}

void GameView::StartLevel(bool fromLevelEditor, bool showObjectiveView)
{
    ui->StartLevel(*session->LevelAsset());
    if (fromLevelEditor)
    {
        simulation->Step(Time::DeltaTime());
        intro->ShowGoals();
    }
    BindEvents();
    if (showObjectiveView)
        ui->StartObjectiveLogic();
}

void GameView::RestartLevel()
{
    PlayGameMusic();
    RunSequence(Restart());
}

Routine GameView::Restart()
{
    co_yield FocusBoard(false);
    StartLevel(false, true);
}

Ref<CameraSystem> GameView::BoardCamera() const
{
    return simulation->GetWorld().GetSystem<CameraSystem>();
}

void GameView::OnObjectInstantiated(const Weak<SceneObject>& object)
{
    object->SetParent(boardRoot, Keep::Local);
    object->SetLayerRecursively(Owner()->Layer());
}

void GameView::OnSizeChanged()
{
    if (!intro || !intro->IsRunning())
        return;
    // The layer has just fitted the camera to the new screen, while the intro would end on the old one.
    const Weak<Camera> camera = ViewCamera();
    const float size = camera->orthographicSize;
    const Vector3 position = camera->Owner()->Position();
    intro->Finish();
    camera->orthographicSize = size;
    camera->Owner()->SetPosition(position);
}

void GameView::OnBoardLayoutChanged(bool isLandscape, const Weak<ui::UIElement>& boardArea,
                                    const Weak<ui::UIElement>& collectGoalArea)
{
    boardArea->Owner()->SetPosition({Vector2(boardArea->Owner()->Position()), boardRoot->Position().z});
    BoardCamera()->SetBoardArea(boardArea);
    BoardCamera()->Update(0);

    const Weak<ui::UIElement> background = inGameBackground->Element();
    background->SetLocalPosition(isLandscape ? backgroundLandscapeRef->LocalPosition() : Vector2());
    background->SetSizeAndDoLayout(isLandscape ? backgroundLandscapeRef->Size() : GetElementSize());

    if (!parameters->disableLandscapeMode)
    {
        const Weak<SceneObject>& goals = goalArea->Owner();
        goals->SetPosition({Vector2(collectGoalArea->Owner()->Position()), goals->Position().z});
        const float scale = std::min(collectGoalArea->Size().x / OriginalSize().x, 1.0f);
        goals->SetLocalScale({scale, scale, 1});
        goalArea->AlignCharacters();
    }
    lifeSaver->UpdatedBoardLayout(isLandscape);
}

void GameView::BindEvents()
{
    UnbindEvents();
    inputArea->TouchDown.Subscribe(this, &GameView::OnInputClicked);
    simulation->ClickResultedInAnAttack.Subscribe(this, &GameView::OnMoveMade);
    simulation->IsRunningChanged.Subscribe(this, &GameView::CheckEndConditions);
    simulation->CollectGoalCollected.Subscribe(this, &GameView::OnGoalPieceCollected);
    simulation->Scoring().PointsScored.Subscribe(this, &GameView::OnPointsScored);
    ui->Bind();
    eventsBound = true;
}

void GameView::UnbindEvents()
{
    inputArea->TouchDown.UnsubscribeAll(this);
    simulation->ClickResultedInAnAttack.UnsubscribeAll(this);
    simulation->IsRunningChanged.UnsubscribeAll(this);
    simulation->CollectGoalCollected.UnsubscribeAll(this);
    simulation->Scoring().PointsScored.UnsubscribeAll(this);
    ui->Unbind();
    eventsBound = false;
}

void GameView::EnableReplayMode()
{
    inputArea->TouchDown.UnsubscribeAll(this);
    simulation->IsRunningChanged.UnsubscribeAll(this);
}

bool GameView::IsReadyForMove() const
{
    return eventsBound && !isPaused && !intro->IsRunning() && !simulation->IsRunning() && ui->IsIdle();
}

void GameView::OnInputClicked(InputArea::MouseButtonEvent press)
{
    if (intro->IsRunning())
        intro->Fastforward();
    else
        simulation->Hit(press.position);
}

void GameView::OnMoveMade(Point cell)
{
    session->UseMove();
    session->Stats().clicks.AddClick(cell);
    if (session->MovesLeft() < 1 && lifeSaver->LifeSaverMoves() < 1)
        inputArea->TouchDown.UnsubscribeAll(this);
}

void GameView::OnPointsScored(Point cell, int points, bool fromMerge)
{
    session->AddPoints(points);
    if (fromMerge)
        return;
    EffectPool::Instance()->SpawnEffect(EffectNames::DriftingPoints, simulation->WorldPositionFromLocation(cell),
                                        Owner()->Layer(), {std::to_string(points)});
}

void GameView::OnGoalPieceCollected()
{
    session->InvokeCollectGoalPiece();
}

void GameView::CheckEndConditions()
{
    if (simulation->IsRunning())
        return;

    const auto endPlay = [this](SessionState state, Routine sequence) {
        session->SetState(state);
        UnbindEvents();
        RunSequence(std::move(sequence));
    };
    if (simulation->IsGoalComplete())
        endPlay(SessionState::GoalReached, Win());
    else if (simulation->NoPossibleMatches())
        endPlay(SessionState::NoPossibleMoves, LoseWithoutMatches());
    else if (session->MovesLeft() < 1)
        endPlay(SessionState::NoMoreMoves,
                lifeSaver->LifeSaverMoves() > 0 ? lifeSaver->AnimateConsumeLifeSaverMoves() : OfferMoreMoves());
}

void GameView::OnPauseButtonClicked()
{
    if (!eventsBound || isPaused)
        return;
    // At once, or the board could still end the level before the menu is up.
    Pause();
    RunSequence(ShowPauseMenu());
}

void GameView::RunSequence(Routine sequence)
{
    sequences->Run(std::move(sequence));
}

void GameView::OnDestroyed()
{
    sequences->Terminate();
}

Routine GameView::Win()
{
    if (!parameters->disableAftermath)
        RunSequence(PrepareAftermathSoon());
    co_yield FiberHelper::Wait(PauseBeforeWin);
    levelCompleteJingle->Play();
    co_yield FiberHelper::RunParallel(JumpPieces(&simulation->GetWorld(), aftermathPiecesJumpCurve,
                                                 aftermathPiecesScaleCurve, aftermathDelayBetweenPieces),
                                      ui->AnimateBottomOut(SlideCurve(), false));
    co_yield ui::UIViewManager::Instance()->ShowView<FizzmereLogoView>()->WaitForClose();
    if (!parameters->disableAftermath)
        co_yield Aftermath();

    session->SetState(SessionState::Completed);
    co_yield FiberHelper::RunParallel(ui->AnimateTopOut(SlideCurve(), true), AudioManager::Instance()->FadeMusicDown());
    AudioManager::Instance()->SetMusic({}, true);
    // The win that its flow stored as it was won is on the disk before the result asks anything of the player.
    runtime::VelmoraPlayerPrefs::WaitForWrite();
    if (parameters->showLevelResult)
        co_yield result->Logic([collector = piggyBankCollectorEndGame](const LevelSession& played) {
            const bool isOver = played.State() == SessionState::Completed || played.State() == SessionState::Failed;
            if (collector && isOver)
                collector->TriggerAnimationIfFeatureIsActive();
        });
    RaisePlayEnded();
}

/// Not in the frame that ends the play, a busy one, but in the quiet frames of the pause before the win.
Routine GameView::PrepareAftermathSoon()
{
    co_yield FiberHelper::WaitForFrames(2);
    PrepareAftermath();
}

/// The bonus turns the moves left into rockets that all go off at once. Their views and effects are made while the win
/// is shown, so that the frames of the bonus need not make them: a rocket's view, a trail and a rocket's effect for
/// each move, then what the pieces that they may clear show as they are hit, and the points of those pieces.
void GameView::PrepareAftermath() const
{
    const int moves = session->MovesLeft();
    if (moves < 1)
        return;
    simulation->GetWorld().GetSystem<RenderSystem>()->ReserveCopies(board::PieceId::Rocket, moves);
    IEffectPool& effects = *EffectPool::Instance();
    effects.PrepareEffects(EffectNames::AftermathMovesTrailEffect, moves);
    effects.PrepareEffects(EffectNames::RocketEffect, moves);
    PrepareHitEffects(PointsShownForEachRocket * moves, &IEffectPool::PrepareEffects, false);
}

/// What every piece on the board shows as it is hit, and its points, as when one move clears them all. With
/// `eachHit`, a piece that shows an effect at several of its hits counts once for each: hits that follow one another
/// closely, as in a chain of boosters, show them all at once.
void GameView::PrepareHitEffects(int fewestPoints, void (IEffectPool::*prepare)(std::string_view, int),
                                 bool eachHit) const
{
    std::map<std::string, int, std::less<>> piecesShowing;
    int hittable = 0;
    for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
    {
        const auto* renderable = entity->IsRemoved() ? nullptr : entity->GetComponent<Renderable>();
        const SceneObject* copy = renderable ? renderable->GetSceneObject().Get() : nullptr;
        const Weak<VisualHitSpawner> spawner = copy ? copy->GetComponent<VisualHitSpawner>() : nullptr;
        if (!spawner)
            continue;
        ++hittable;
        std::set<std::string_view> names;
        for (const VisualHitSpawner::HitEffect& effect : spawner->effects)
            if (names.insert(effect.effectName).second || eachHit)
                ++piecesShowing[effect.effectName];
    }
    IEffectPool& effects = *EffectPool::Instance();
    for (const auto& [name, count] : piecesShowing)
        (effects.*prepare)(name, count);
    (effects.*prepare)(EffectNames::DriftingPoints, std::max(fewestPoints, hittable));
}

/// A big clear brings new pieces in while the cleared ones are still going, and a group may merge into a booster: for
/// each kind of hittable piece on the board, views for two in five of them wait, and a few for each piece that merges
/// of them, or of those, make, or as many as the most pieces of one colour for a piece that those turn into. So does
/// one of each effect that those pieces show as they go off, made at once: some cost more to copy than a whole frame of
/// play.
void GameView::ReservePieceViews() const
{
    constexpr int FewestViews = 2;
    constexpr int MergedViews = 4;
    const Ref<RenderSystem> views = simulation->GetWorld().GetSystem<RenderSystem>();
    std::map<std::string, int, std::less<>> onBoard;
    std::map<board::ColorType, int> ofEachColor;
    for (const Ref<Entity>& entity : simulation->GetWorld().Entities())
    {
        const auto* renderable = entity->IsRemoved() ? nullptr : entity->GetComponent<Renderable>();
        const SceneObject* copy = renderable ? renderable->GetSceneObject().Get() : nullptr;
        if (!copy || !copy->GetComponent<VisualHitSpawner>())
            continue;
        ++onBoard[renderable->prefabId];
        if (const auto color = board::ColorOf(*entity); color && *color < board::ColorType::Random)
            ++ofEachColor[*color];
    }
    int mostOfOneColor = 0;
    for (const auto& [color, count] : ofEachColor)
        mostOfOneColor = std::max(mostOfOneColor, count);
    std::map<std::string, int, std::less<>> reserved;
    for (const auto& [id, count] : onBoard)
        reserved[id] = std::max(FewestViews, (2 * count + 4) / 5);

    std::set<std::string, std::less<>> merged;
    std::vector<std::string> toLookAt;
    for (const auto& [id, count] : onBoard)
        toLookAt.push_back(id);
    while (!toLookAt.empty())
    {
        EntityPrefab* prefab = views->Database()->FindPrefab(toLookAt.back());
        toLookAt.pop_back();
        const PieceMerger* merger = prefab ? prefab->GetLogicComponent<PieceMerger>() : nullptr;
        for (const PieceMerger::PieceType& type : merger ? merger->types : std::vector<PieceMerger::PieceType>())
            if (const std::string& id = type.pieceToSpawn.id; merged.insert(id).second)
                toLookAt.push_back(id);
    }
    for (const std::string& id : merged)
        reserved[id] = std::max(reserved[id], MergedViews);
    // A piece that turns every piece of a colour into another, as the magic piece and a bomb do together, needs a view
    // of that piece for each of them at once.
    for (const std::string& id : merged)
    {
        EntityPrefab* prefab = views->Database()->FindPrefab(id);
        if (const auto* creator = prefab ? prefab->GetLogicComponent<AttackHitPieceCreator>() : nullptr)
            reserved[creator->typeToCreate.id] = std::max(reserved[creator->typeToCreate.id], mostOfOneColor);
    }
    for (const auto& [id, count] : reserved)
        views->ReserveCopies(id, count);

    IEffectPool& effects = *EffectPool::Instance();
    const auto reserveEffectsOf = [&](std::string_view id) {
        const EntityPrefab* prefab = views->Database()->FindPrefab(id);
        const SceneObject* look = prefab ? prefab->Owner().Get() : nullptr;
        if (!look)
            return;
        if (const Weak<VisualAttackEffectSpawner> attack = look->GetComponent<VisualAttackEffectSpawner>())
        {
            effects.ReserveEffectsNow(attack->effectToSpawn, 1);
            for (const std::string& name : attack->addtionalEffects)
                effects.ReserveEffectsNow(name, 1);
        }
        // It sends a ray to every piece of the colour that it strikes. A ray's ribbon starts its texture at random.
        if (look->GetComponent<VisualMagicEffect>())
        {
            effects.ReserveEffectsNow(EffectNames::MagicEffect, 1);
            effects.ReserveEffectsNow(EffectNames::MagicExplodeEffect, 1);
            effects.ReserveEffectsStartedWhenTaken(EffectNames::MagicRayEffect, mostOfOneColor);
        }
    };
    for (const auto& [id, count] : reserved)
        reserveEffectsOf(id);
}

Routine GameView::Aftermath()
{
    simulation->Scoring().PointsScored.Subscribe(this, &GameView::OnPointsScored);
    co_yield Fiber::OnExit{[this] { simulation->Scoring().PointsScored.UnsubscribeAll(this); }};

    const auto launchTrail = [this](Vector3 piece, float delay) {
        const Vector3 start = ui->MovesLocation() - Vector3(0, 0, 10);
        const AftermathMovesTrailEffect::Parameters trail{start, {Vector2(piece), start.z}, delay};
        EffectPool::Instance()->SpawnEffect(EffectNames::AftermathMovesTrailEffect, piece, Owner()->Layer(),
                                            {Any(trail)});
    };
    simulation->SpawnAftermathPieces(session->MovesLeft(), aftermathSpawnPieceDuration, AftermathStartDelay,
                                     launchTrail);
    ui->StartDepleteMovesAnimation(AftermathStartDelay);

    do
        co_yield NextFrame;
    while (simulation->IsRunning());
    co_yield FiberHelper::Wait(PauseAfterAftermath);
}

Routine GameView::LoseWithoutMatches()
{
    co_yield UnfocusBoard();
    co_yield FiberHelper::Wait(PauseBeforeLoss);
    Fail();
}

Routine GameView::OfferMoreMoves()
{
    co_yield UnfocusBoard();
    co_yield FiberHelper::Wait(PauseBeforeLoss);

    const auto offer = ui::UIViewManager::Instance()->ShowView<OutOfMovesView>({session});
    co_yield offer->WaitForClose();
    if (!offer->ClosedWith(OutOfMovesView::Bought))
    {
        Fail();
        co_return;
    }

    session->AddExtraMoves(MovesOfAContinue);
    session->SetState(SessionState::Playing);
    co_yield FocusBoard(true);
    BindEvents();
}

Routine GameView::ShowPauseMenu()
{
    co_yield Fiber::OnExit{[this] { Resume(); }};
    const auto menu = ui::UIViewManager::Instance()->ShowView<PauseMenuView>({session});
    co_yield menu->WaitForClose();
    if (!menu->ClosedWith(PauseMenuView::Result::GoToMap))
        co_return;

    // The board runs on during the fade, and must not end the level a second time.
    UnbindEvents();
    session->SetState(SessionState::Abandoned);
    meta::UserCareManager::Instance()->ClearSavedItems();
    RaisePlayEnded();
}

Routine GameView::UnfocusBoard()
{
    const Vector3 scale = boardRoot->LocalScale();
    co_yield FiberHelper::RunParallel(
        ui->AnimateOut(SlideCurve()),
        FiberAnimation::ScaleTransform(boardRoot, scale, scale * UnfocusedScale, SlideCurve(), 0));
}

Routine GameView::FocusBoard(bool scale)
{
    std::vector<Routine> moves{ui->AnimateIn(SlideCurve())};
    if (const Vector3 from = boardRoot->LocalScale(); scale)
        moves.push_back(FiberAnimation::ScaleTransform(boardRoot, from, from / UnfocusedScale,
                                                       AnimationCurve::EaseInOut(0, 0, 1, 1), 0));
    co_yield FiberHelper::RunParallel(std::move(moves));

    // A change of the screen may have restored the full size meanwhile.
    BoardCamera()->MakeDirty();
    for (const Weak<CollectGoalCharacter>& character : goalArea->Characters())
    {
        if (!character->AllCollectGoalsCompleted())
            character->SetGoalsVisible(true);
    }
}

void GameView::Fail()
{
    session->SetState(SessionState::Failed);
    RaisePlayEnded();
}

void GameView::RegisterPiggyBankSession()
{
    if (foundation::ManagerRepository::Has<purchases::piggy_bank::PiggyBankSessionController>())
        foundation::ManagerRepository::Get<purchases::piggy_bank::PiggyBankSessionController>()->RegisterLevelSession(
            session);
}

void GameView::RaisePlayEnded()
{
    if (foundation::ManagerRepository::Has<purchases::piggy_bank::PiggyBankSessionController>())
        foundation::ManagerRepository::Get<purchases::piggy_bank::PiggyBankSessionController>()->GameSessionEnded();
    PlayEnded.Raise();
}

} // namespace fizzmere::level
