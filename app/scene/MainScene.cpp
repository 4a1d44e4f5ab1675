#include "app/look/BallPalette.h"
#include "app/scene/MainScene.h"

#include <iterator>
#include <string>
#include <utility>

#include "Scripts/Game/Audio/AudioManager.h"
#include "Scripts/Game/Ball/BallsGroupsManager.h"
#include "Scripts/Game/Ball/BallsManager.h"
#include "Scripts/Game/LevelSetup/LevelSetup.h"
#include "Scripts/Game/Platform/EnvironmentManager.h"
#include "Scripts/Game/Player/PlayerHand.h"
#include "Scripts/Game/Ball/BallsCollectManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteEfxManager.h"
#include "Scripts/Game/LevelComplete/LevelCompleteManager.h"
#include "Scripts/Game/LevelFail/LevelFailManager.h"
#include "Scripts/Game/LevelFail/LostHeapView.h"
#include "Scripts/Game/Common/Constants.h"
#include "app/scene/GameTemplates.h"
#include "Scripts/Game/Nux/NuxHand.h"
#include "Scripts/Game/Nux/NuxManager.h"
#include "Scripts/Game/Player/PlayerInput.h"
#include "Settings/Scripts/BallSymbolsSetting.h"
#include "Settings/Scripts/SettingsManager.h"
#include "app/scene/GameContent.h"
#include "app/look/GameSounds.h"
#include "app/look/GameStyle.h"
#include "app/scene/TrayFrame.h"
#include "app/scene/TrayOverflowMarks.h"
#include "app/look/SoundCatalog.h"
#include "app/scene/GoalInterface.h"
#include "app/scene/SceneInterface.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/ParticleSystem.h"
#include "Scripts/Game/Common/GameRater.h"
#include "Scripts/Game/Common/GameStateManager.h"
#include "Scripts/Game/Common/InGameManager.h"
#include "Scripts/Game/Common/LocalDataManager.h"
#include "Scripts/Game/Common/RefGOManager.h"
#include "Scripts/Game/Goal/GoalLogicManager.h"
#include "Scripts/Game/Goal/GoalUiManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace tavimo {
namespace {

// The collections in the order of the catalogue.
engine::Ref<AudioCollectionManager> AudioManager::* const kCollections[] = {
    &AudioManager::ConfettiPopCollection, &AudioManager::TargetClearedCollection, &AudioManager::StarPopOutCollection,
    &AudioManager::PullCollection,        &AudioManager::PushCollection,          &AudioManager::BallCollectCollection,
    &AudioManager::BallPopCollection,
};
static_assert(std::size(kCollections) == GameSounds::kEffects);

// Each kind of sound gets a few voices, so quick repeats overlap instead of cutting off;
// the takes are dealt round them, so a quick run of one sound varies.
void BuildAudio(engine::GameObject& managers, const GameSounds& sounds, MainScene::Managers& out) {
    auto& audioGo = managers.CreateChild("AudioManager");
    auto& audio = audioGo.AddComponent<AudioManager>();
    for (std::size_t i = 0; i < GameSounds::kEffects; ++i) {
        const SoundEffectSpec& spec = kSoundEffects[i];
        auto& collectionGo = audioGo.CreateChild(spec.name);
        auto& collection = collectionGo.AddComponent<AudioCollectionManager>();
        collection.CoolOffTime = spec.coolOff;
        const std::vector<GameSounds::Clip>& takes = sounds.Effect(i);
        for (int v = 0; v < spec.voices; ++v) {
            auto& source = collectionGo.CreateChild(std::string(spec.name) + " " + std::to_string(v))
                               .AddComponent<engine::AudioSource>();
            source.clip = takes[static_cast<std::size_t>(v) % takes.size()];
        }
        audio.*kCollections[i] = &collection;
    }
    out.audio = &audio;
}

// The tray's body behind its wells, and the lighter bezel round it.
void BuildTrayFrame(engine::GameObject& tray, PlayerHand& hand) {
    auto& go = tray.CreateChild("TrayFrame");
    auto& frame = go.AddComponent<TrayFrame>();
    frame.Tray = &hand;
    frame.Body = &engine::SpriteRenderer::AddChild(go, "Body", "tray-body", {1.0f, TrayFrame::kHeight}, 0.03f);
    frame.Bezel = &engine::SpriteRenderer::AddChild(go, "Bezel", "tray-bezel", {1.0f, TrayFrame::kHeight}, 0.06f);
    auto& marksGo = tray.CreateChild("OverflowMarks");
    auto& marks = marksGo.AddComponent<TrayOverflowMarks>();
    marks.Tray = &hand;
    // A lost level's heap is shown spread into a row just above the tray and its outline,
    // within the board's width.
    auto& heap = marksGo.AddComponent<LostHeapView>();
    const float outline = TrayOverflowMarks::kOutlineReach * GameTemplates::kBallRadius;
    heap.FloorY = MainScene::kTrayY + TrayFrame::kHeight * 0.5f + TrayFrame::kBezelWidth + outline + 0.05f;
    heap.HalfWidth = Constants::CameraMinFrustumWidth * 0.5f - outline;
    marks.Heap = &heap;
}

void BuildBoard(engine::GameObject& managers, GameContent& content, MainScene::Managers& out) {
    GameTemplates& t = content.Templates();
    auto& levelSetup = managers.CreateChild("LevelSetup").AddComponent<LevelSetup>();
    levelSetup.TutorialLevelPrefabs = content.Levels().TutorialRoots();
    levelSetup.LevelPrefabs = content.Levels().LevelRoots();
    levelSetup.TemplateFor = [&levels = content.Levels()](const engine::GameObject& listed) { return levels.Realise(listed); };
    out.levelSetup = &levelSetup;

    auto& balls = managers.CreateChild("BallsManager").AddComponent<BallsManager>();
    balls.BallPrefab = &t.ball.Root();
    balls.BallMats = t.ballMaterials;
    balls.BallCols = t.ballColors;
    balls.SplashEffects = {engine::Ref<engine::GameObject>(&t.splash.Root())};
    out.balls = &balls;
    managers.CreateChild("BallsGroupsManager").AddComponent<BallsGroupsManager>();

    auto& tray = managers.CreateChild("PlayerHand");
    tray.GetTransform().SetPosition({0.0f, MainScene::kTrayY, 0.0f});
    auto& hand = tray.AddComponent<PlayerHand>();
    hand.SpotPrefab = &t.traySlot.Root();
    out.tray = &hand;
    BuildTrayFrame(tray, hand);
    managers.CreateChild("BallsCollectManager").AddComponent<BallsCollectManager>();
}

// The backdrop behind the board: one quad whose gradient changes with the level.
EnvironmentManager& BuildBackdrop(engine::GameObject& root) {
    auto& env = root.CreateChild("Environment");
    auto& backdrop = env.CreateChild("Backdrop");
    backdrop.GetTransform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    // The fitted scale covers the view at the board's distance; the backdrop sits behind it,
    // where the view is a quarter wider, so its surface is a little larger than that. Not much
    // larger: the gradient runs over the whole surface, and most of it should be on screen.
    auto& surface = backdrop.CreateChild("Surface");
    surface.GetTransform().SetLocalScale(glm::vec3(1.35f));
    surface.AddComponent<engine::MeshFilter>().sharedMesh = engine::Primitives::Quad();
    surface.AddComponent<engine::MeshRenderer>();
    auto& manager = env.AddComponent<EnvironmentManager>();
    manager.ContainerGo = &backdrop;
    backdrop.SetActive(false);  // shown by the manager once it is fitted and has a look
    for (const GameStyle::Backdrop& look : GameStyle::kBackdrops) {
        auto material = std::make_shared<engine::Material>(look.name, engine::ShaderKind::Unlit);
        material->SetColor(look.bottom);
        material->SetColor("_TopColor", look.top);
        manager.EnvMats.push_back(material);
    }
    return manager;
}

// The perspective camera looking at the board along +z; the controller fits its distance
// along the line from the origin through where it starts. That line rises a little, so the
// view's middle sits kViewLift above the board's origin on a 9:16 screen (in proportion on
// others): the top bar gets the band above the boards' highest tracks, and the tray keeps
// its room at the bottom.
engine::Camera& BuildCamera(engine::GameObject& root) {
    auto& go = root.CreateChild("Main Camera");
    go.GetTransform().SetPosition({0.0f, MainScene::kViewLift, -MainScene::kFittedDistance});
    auto& camera = go.AddComponent<engine::Camera>();
    camera.isMain = true;
    camera.fieldOfView = 60.0f;
    return camera;
}

NuxManager& BuildNux(engine::GameObject& managers, const SceneInterface& ui, engine::Camera& camera) {
    auto& nux = managers.CreateChild("NuxManager").AddComponent<NuxManager>();
    nux.ContainerGo = ui.nuxContainer;
    nux.MainCanvas = ui.canvas;
    nux.HandRectTransform = ui.nuxHandRect;
    nux.CurNuxHand = ui.nuxHand;
    nux.MainCamera = &camera;
    return nux;
}

// Three confetti bursts around the top of the board for a won level, in the palette's colours.
LevelCompleteEfxManager& BuildCelebration(engine::GameObject& managers) {
    auto& go = managers.CreateChild("LevelCompleteEfxManager");
    auto& efx = go.AddComponent<LevelCompleteEfxManager>();
    const glm::vec3 spots[] = {{-3.5f, 6.0f, -1.0f}, {0.0f, 8.0f, -1.0f}, {3.5f, 6.0f, -1.0f}};
    for (const glm::vec3& spot : spots) {
        auto& burst = go.CreateChild("Confetti");
        burst.GetTransform().SetPosition(spot);
        auto& confetti = burst.AddComponent<engine::ParticleSystem>();
        confetti.burstCount = 80;
        confetti.duration = 0.1f;
        // It rains on over the panel that comes 0.8 s after the first burst, in front of it.
        confetti.startLifetime = 2.6f;
        confetti.startSpeed = 7.0f;
        confetti.gravityModifier = 0.4f;
        confetti.startSize = 0.3f;
        confetti.drawOverInterface = true;
        // The manager shows a burst by switching it on, and it bursts in the balls' colours.
        confetti.playOnAwake = true;
        for (const BallLook& look : BallPalette::Looks()) confetti.startColors.push_back(look.color);
        burst.SetActive(false);
        efx.EfxGOs.emplace_back(&burst);
    }
    return efx;
}

// The music and the three toggles' looks; the pop-up's own images are set by its Init.
void BuildSettings(engine::GameObject& managers, const GameSounds& sounds) {
    auto& go = managers.CreateChild("SettingsManager");
    auto& settings = go.AddComponent<SettingsManager>();
    auto& music = go.CreateChild("Music").AddComponent<engine::AudioSource>();
    music.clip = sounds.Music();
    music.loop = true;
    music.playOnAwake = true;
    music.ignoreListenerVolume = true;
    settings.Musics.emplace_back(&music);
    settings.MusicSprites = {"music-off", "music-on"};
    settings.SFXSprites = {"sound-off", "sound-on"};
    settings.VibrateSprites = {"vibrate-off", "vibrate-on"};
}

// The goal logic with its panel and icon pools; in play nothing starts a goal.
void BuildGoals(engine::GameObject& managers, const SceneInterface& ui, GameContent& content, InGameManager& inGame,
                MainScene::Managers& out) {
    const GameTemplates& t = content.Templates();
    const GoalInterface goal = GoalInterface::Build(*ui.inGame, t.ballColors, t.GoalIconTemplates());
    auto& logic = managers.CreateChild("GoalLogicManager").AddComponent<GoalLogicManager>();
    for (GoalCollectEfxManager* pool : goal.pools) logic.GoalCollectEfxMgrs.emplace_back(pool);
    out.goalLogic = &logic;
    out.goalPanel = goal.panel;
    inGame.GoalStatsAnimator = goal.statsAnimator;
}

void BindButtons(const SceneInterface& ui, GameStateManager& gameState, InGameManager& inGame) {
    ui.retry->onClick.AddListener(gameState, &GameStateManager::OnRetryButtonPressed);
    ui.settings->onClick.AddListener(inGame, &InGameManager::ShowSettingsScreen);
    ui.nextLevel->onClick.AddListener(gameState, &GameStateManager::OnNextLevelButtonPressed);
    ui.completeRetry->onClick.AddListener(gameState, &GameStateManager::OnLCRetryButtonPressed);
    ui.failedRetry->onClick.AddListener(gameState, &GameStateManager::OnLCRetryButtonPressed);
}

}  // namespace

MainScene::Managers MainScene::Build(engine::Scene& scene, GameContent& content) {
    auto& root = scene.CreateGameObject("Main");
    root.SetActive(false);
    Managers out;
    out.root = &root;
    engine::Camera& camera = BuildCamera(root);
    const SceneInterface ui = SceneInterface::Build(root);
    out.designerNote = ui.designerNote;
    auto& managers = root.CreateChild("Managers");

    auto& refs = managers.CreateChild("RefGOManager").AddComponent<RefGOManager>();
    refs.LevelText = ui.levelText;
    refs.SettingsPopUpUIParent = ui.popUpParent;
    refs.SettingsPopUpUIPrefab = &content.Templates().settingsPopUp.Root();
    refs.BallExplosionEffect = content.Templates().ballExplosion.Root().GetComponent<engine::ParticleSystem>();

    auto& localData = managers.CreateChild("LocalDataManager").AddComponent<LocalDataManager>();
    localData.MovesText = ui.movesText;
    out.localData = &localData;

    auto& gameState = managers.CreateChild("GameStateManager").AddComponent<GameStateManager>();
    gameState.LoadingUI = ui.loading;
    gameState.InGameUI = ui.inGame;
    gameState.LevelCompleteUI = ui.levelComplete;
    gameState.LevelFailedUI = ui.levelFailed;
    out.gameState = &gameState;

    auto& inGame = managers.CreateChild("InGameManager").AddComponent<InGameManager>();
    inGame.RGOM = &refs;
    inGame.TutorialGo = ui.tutorial;
    inGame.TutorialNumberText = ui.tutorialNumber;
    inGame.TutorialDetailsText = ui.tutorialDetails;
    inGame.LevelCompleteMgr = ui.completePanel;
    inGame.LevelFailMgr = ui.failedPanel;
    inGame.MainCam = &camera;
    inGame.TrayLowestY = kTrayY - TrayFrame::kHeight * 0.5f - TrayFrame::kBezelWidth;
    EnvironmentManager& env = BuildBackdrop(root);
    inGame.EnvMgr = &env;
    inGame.EnvGo = &env.GetGameObject();
    out.inGame = &inGame;

    BuildBoard(managers, content, out);
    LostHeapView& heap = *out.tray->GetGameObject().FindChild("OverflowMarks")->GetComponent<LostHeapView>();
    heap.Panel = ui.failedPanel;
    heap.Camera = &camera;
    managers.CreateChild("PlayerInput").AddComponent<PlayerInput>().MainCamera = &camera;
    out.nux = &BuildNux(managers, ui, camera);
    BuildCelebration(managers);
    BuildSettings(managers, content.Sounds());
    managers.CreateChild("BallSymbolsSetting").AddComponent<BallSymbolsSetting>();
    BindButtons(ui, gameState, inGame);

    BuildAudio(managers, content.Sounds(), out);
    BuildGoals(managers, ui, content, inGame, out);
    out.rater = &managers.CreateChild("GameRater").AddComponent<GameRater>();
    return out;
}

}  // namespace tavimo
