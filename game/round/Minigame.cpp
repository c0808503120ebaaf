/*
 * Runs a round from the opening camera flight to the start of the filter that follows it. Two
 * routines run side by side: one flies the camera and counts down until it sets isGameStarted, the
 * other polls the round state that Qualified feeds and leads the player through the banner,
 * spectating and the closing whistle. The second paces itself by the banner's active flag, which
 * it turns on and then waits to see off. Name tags are placed apart from both, in the late update.
 * Managers and HUD are looked up where needed and tested for null, so a scene lacking them skips
 * those steps.
 */
#include "game/round/Minigame.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/core/Profile.h"
#include "game/opponents/AI.h"
#include "game/opponents/BotSteering.h"
#include "game/round/GameCanvas.h"
#include "game/round/NameTagChoice.h"
#include "game/round/PlayerFilter.h"
#include "game/session/LevelManager.h"
#include "game/session/SaveManager.h"
#include "game/session/TranslateText.h"

namespace romp {

Ref<Minigame> Minigame::Instance;

namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) TranslateText::ShowPlain(*text, value);
}

// A looked-up text stays in the player's language when it changes during a pause.
void SetWord(const Ref<Text>& text, const std::string& key, const std::string& suffix = {}) {
  if (text) TranslateText::Show(*text, key, {}, suffix);
}

// A missing HUD or banner counts as not shown, so the waits on this test in Gameplay end at once
// instead of holding the round forever.
bool BannerShown(const GameCanvas* hud) {
  return hud && hud->banner && hud->banner->Owner().ActiveSelf();
}

// The clip is named by a member pointer, so callers need not fetch the filter first; a missing
// filter, source or clip just plays nothing.
void PlayOneShot(const AudioClipRef PlayerFilter::*clip, float volume) {
  PlayerFilter* filter = PlayerFilter::Instance.Get();
  if (filter && filter->audioSource && filter->*clip) filter->audioSource->PlayOneShot(filter->*clip, volume);
}

}  // namespace

void Minigame::OnStart() {
  RenderSettings::Get().shadowDistance = 30.0f;
  InitializePlayers();
  StartRoutine(StartCinematic());
  StartRoutine(Gameplay());
}

void Minigame::OnLateUpdate() {
  UpdateNameTags();
}

void Minigame::InitializePlayers() {
  PlayerSkin* playerSkin = player && player->playerSkin ? player->playerSkin.Get() : nullptr;
  if (SaveManager* save = SaveManager::Instance.Get(); save && playerSkin) {
    // An id that names no skin shows none at all, as a broken record would.
    playerSkin->SetSkin(playerSkin->GetSkinByID(save->saveData.currentSkin));
  }

  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels) return;
  Tournament& tournament = levels->tournament;
  // Profiles are drawn only while the tournament has none. Later rounds find them there and give
  // the bot at each index the same name and skin again. Names are drawn independently, so two bots
  // may share one; an empty pool leaves them blank.
  if (tournament.Profiles().empty()) {
    const int skinCount = playerSkin ? static_cast<int>(playerSkin->skins.size()) : 0;
    for (size_t i = 0; i < AIPlayers.size(); ++i) {
      std::string name;
      if (!randomNames.empty()) {
        name = randomNames[static_cast<size_t>(Random::Range(0, static_cast<int>(randomNames.size())))];
      }
      tournament.Enter(std::move(name), Random::Range(0, skinCount));
    }
  }
  const std::vector<Profile>& profiles = tournament.Profiles();
  // Bots and profiles pair up by index, so reordering AIPlayers would swap identities. Bots beyond
  // the last profile keep what the scene gave them.
  for (size_t i = 0; i < AIPlayers.size() && i < profiles.size(); ++i) {
    AI* bot = AIPlayers[i].Get();
    if (!bot) continue;
    const Profile& profile = profiles[i];
    bot->playerName = profile.name;
    if (PlayerSkin* skin = bot->playerSkin.Get()) skin->SetSkin(skin->SkinAt(profile.skin));
    bot->profile = profile;
  }
}

Routine Minigame::StartCinematic() {
  float t = 0.0f;
  if (GameCanvas* hud = GameCanvas::Instance.Get()) {
    Show(hud->gameplayUI, false);
    Show(hud->mapName, true);
    if (LevelManager* levels = LevelManager::Instance.Get())
      SetText(hud->mapNameText, levels->currentLevel.name);
  }
  // At a cinematicSpeed of 0.2 and 0.02 s frames, t grows by 0.004 a frame and the flight takes
  // about 250 frames, or 5 s. Time runs on even when a camera point is missing. The last pass
  // evaluates the curve at 1 or slightly past it.
  while (t < 1.0f) {
    t += Time::DeltaTime() * cinematicSpeed;
    const float c = Clamp01(animationCurve.Evaluate(t));
    ThirdPersonOrbitCamBasic* orbit = ThirdPersonOrbitCamBasic::Instance.Get();
    if (orbit && startCinematicCameraPoint && endCinematicCameraPoint) {
      orbit->GetTransform().SetPositionAndRotation(
          Lerp(startCinematicCameraPoint->Position(), endCinematicCameraPoint->Position(), c),
          Nlerp(startCinematicCameraPoint->Rotation(), endCinematicCameraPoint->Rotation(), c));
    }
    co_await WaitNextFrame{};
  }
  co_await WaitSeconds{0.5f};

  // Enabled after the flight has finished writing this same transform, so the two do not compete
  // for the camera's pose.
  if (ThirdPersonOrbitCamBasic* orbit = ThirdPersonOrbitCamBasic::Instance.Get()) orbit->SetEnabled(true);
  // Looked up after every wait: a routine outlives nothing, but the HUD may go before the driver.
  auto hud = [] { return GameCanvas::Instance.Get(); };
  if (GameCanvas* h = hud()) {
    Show(h->gameplayUI, true);
    Show(h->mapName, false);
    Show(h->counter, true);
    SetText(h->counterText, "3");
  }
  co_await WaitSeconds{1.0f};
  if (GameCanvas* h = hud()) SetText(h->counterText, "2");
  co_await WaitSeconds{1.0f};
  if (GameCanvas* h = hud()) SetText(h->counterText, "1");
  co_await WaitSeconds{1.0f};
  if (GameCanvas* h = hud()) SetWord(h->counterText, "go");
  // Set together with the "go" text, not after it: the last wait merely keeps the word on screen
  // while the runners are already off. With a 5 s flight this comes about 8.5 s in.
  isGameStarted = true;
  co_await WaitSeconds{1.0f};
  if (GameCanvas* h = hud()) Show(h->counter, false);
}

Routine Minigame::Gameplay() {
  while (true) {
    GameCanvas* hud = GameCanvas::Instance.Get();
    if (hud) {
      SetText(hud->qualifiedText, std::to_string(QualifiedCount()) + "/" + std::to_string(qualifiedTarget));
    }
    const bool playerQualified = player && player->IsQualified();
    // showQualified latches, so the cheer and banner come once although this test runs every
    // frame.
    if (playerQualified && !showQualified) {
      PlayOneShot(&PlayerFilter::cheerClip, 0.5f);
      if (hud) {
        if (hud->banner) hud->banner->Owner().SetActive(true);
        SetWord(hud->bannerText, "qualified", "!");
      }
      showQualified = true;
    }
    // Tested after the count and the banner, so the runner who completes the target still appears
    // in the count, and a player who does so is still greeted. Tested before spectating, so that
    // does not begin in a round already over.
    if (IsGameEnded()) break;
    // On the pass that raises the banner this still fails; spectating waits for a later frame that
    // finds the banner gone. Without a HUD it begins at once.
    if (playerQualified && !BannerShown(hud) && !isSpetating) {
      isSpetating = true;
      if (hud) {
        Show(hud->spectating, true);
        Show(hud->joystick, false);
        Show(hud->jumpButton, false);
      }
      SpectateNextPlayer();
    }
    co_await WaitNextFrame{};
  }

  // A qualified banner still up is allowed to finish first, since the closing message reuses the
  // same banner object and text.
  if (BannerShown(GameCanvas::Instance.Get())) {
    co_await WaitUntil{[] { return !BannerShown(GameCanvas::Instance.Get()); }};
    co_await WaitSeconds{0.25f};
  }
  PlayOneShot(&PlayerFilter::whistleClip, 1.0f);
  if (GameCanvas* hud = GameCanvas::Instance.Get()) {
    const bool won = player && player->IsQualified();
    if (hud->banner) {
      hud->banner->Owner().SetActive(true);
      hud->banner->sprite = hud->orangeBanner;
    }
    SetWord(hud->bannerText, won ? "roundover" : "gameover");
    Show(hud->star, false);
  }
  // The filter starts only when the closing banner has gone.
  co_await WaitUntil{[] { return !BannerShown(GameCanvas::Instance.Get()); }};
  if (PlayerFilter* filter = PlayerFilter::Instance.Get()) filter->StartFilter();
}

int Minigame::Qualified(const Player* runner) {
  return state.Qualify(RunnerIndex(runner), qualifiedTarget);
}

// Bots take 0 to n - 1 and the player n: with three bots the player is 3. The round state
// identifies runners by these numbers, so the order of AIPlayers must not change during a round.
int Minigame::RunnerIndex(const Player* runner) const {
  if (!runner) return RoundState::kUnlisted;
  for (size_t i = 0; i < AIPlayers.size(); ++i) {
    if (AIPlayers[i].Get() == runner) return static_cast<int>(i);
  }
  return player.Get() == runner ? static_cast<int>(AIPlayers.size()) : RoundState::kUnlisted;
}

void Minigame::SpectateNextPlayer() {
  if (!playersToSpectate.empty()) {
    // Walked from the back, so an erase shifts only entries already visited.
    for (size_t i = playersToSpectate.size(); i-- > 0;) {
      // A runner that left the scene can no longer be watched either.
      const Player* p = playersToSpectate[i].Get();
      if (!p || p->IsQualified())
        playersToSpectate.erase(playersToSpectate.begin() + static_cast<std::ptrdiff_t>(i));
    }
  } else {
    for (const Ref<AI>& bot : AIPlayers) {
      if (bot && !bot->IsQualified()) playersToSpectate.emplace_back(bot.Get());
    }
  }
  // Starting from -1, the first call lands on entry 0. Past the end it wraps: with three entries,
  // 2 becomes 3 and then 0. An empty list also gives 0, which is why emptiness is tested before
  // the index is used.
  ++spectatingIndex;
  if (spectatingIndex >= static_cast<int>(playersToSpectate.size())) spectatingIndex = 0;
  ThirdPersonOrbitCamBasic* orbit = ThirdPersonOrbitCamBasic::Instance.Get();
  if (!orbit) return;
  if (playersToSpectate.empty()) {
    orbit->player = player ? &player->GetTransform() : nullptr;
    return;
  }
  orbit->player = &playersToSpectate[static_cast<size_t>(spectatingIndex)]->GetTransform();
}

Waypoint* Minigame::GetClosestWaypoint(const Vec3& position) const {
  Waypoint* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Ref<Waypoint>& ref : allWaypoints) {
    Waypoint* w = ref.Get();
    if (!w) continue;
    const Vec3 d = w->Position() - position;
    // Squared distance orders the waypoints the same way and saves a root; the strict comparison
    // keeps the earlier of two equals.
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = w;
    }
  }
  return best;
}

Transform* Minigame::MainCamera() const {
  return player ? player->mainCamera.Get() : nullptr;
}

bool Minigame::IsBehind(const Vec3& position) const {
  const Transform* camera = MainCamera();
  if (!camera) return true;
  const Vec3 f = camera->Forward();
  const Vec3 v = position - camera->Position();
  const float length = glm::length(v);
  const Vec3 u = length > 0.00001f ? v / length : Vec3(0.0f);
  // 0.5 is the cosine of 60 degrees. A point 10 m ahead and 10 m aside gives 0.71 and is in view;
  // 10 m ahead and 20 m aside gives 0.45 and is not. At the camera itself u is zero, so the point
  // counts as behind.
  return glm::dot(f, u) <= 0.5f;
}

// Works in two passes because the Nearby choice ranks tags against each other: every flag and
// distance must be known before any tag is placed.
void Minigame::UpdateNameTags() {
  Transform* cameraTransform = MainCamera();
  const Camera* camera = cameraTransform ? cameraTransform->Owner().GetComponent<Camera>() : nullptr;
  auto runnerOf = [&](size_t i) -> const Player* {
    // The last tag is the player's however many bots there are, so this is tested before the bot
    // index.
    if (i + 1 == nameTags.size()) return player.Get();
    return i < AIPlayers.size() ? AIPlayers[i].Get() : nullptr;
  };
  tagShown_.assign(nameTags.size(), false);
  tagDistance_.assign(nameTags.size(), 0.0f);
  for (size_t i = 0; i < nameTags.size(); ++i) {
    const Player* runner = runnerOf(i);
    if (!nameTags[i] || !runner || !camera) continue;
    const Vec3 position = runner->GetTransform().Position();
    bool shown = !IsBehind(position);
    if (shown) {
      const Skin* skin = runner->playerSkin ? runner->playerSkin->CurrentSkin() : nullptr;
      shown = skin && !skin->parts.empty() && skin->parts.front() && skin->parts.front()->ActiveInHierarchy();
    }
    tagShown_[i] = shown;
    tagDistance_[i] = glm::distance(position, cameraTransform->Position());
  }
  if (!nameTags.empty()) {
    // The choice only turns flags off, so a tag still shown below has a runner and a camera, and
    // the second pass uses both unchecked.
    tagShown_ = NameTagChoice::Shown(Settings::Get().nameTags, std::move(tagShown_), tagDistance_,
                                     nameTags.size() - 1);
  }
  // Worked out once for every tag: neither the camera nor the tags' holder moves while they are placed.
  const Mat4 toClip = camera ? camera->WorldToClipMatrix() : Mat4(1.0f);
  const IntSize viewport = camera ? camera->ViewportSize() : IntSize{};
  const RectTransform* holder = nullptr;
  std::optional<glm::mat3> toHolder;
  bool holderKnown = false;
  for (size_t i = 0; i < nameTags.size(); ++i) {
    Text* tag = nameTags[i].Get();
    if (!tag) continue;
    const bool isPlayer = i + 1 == nameTags.size();
    const Player* runner = runnerOf(i);
    const bool shown = tagShown_[i];
    tag->SetEnabled(shown);
    if (!shown) continue;
    const Vec3 position = runner->GetTransform().Position();
    float height = kPlayerTagHeight;
    if (isPlayer) {
      tag->color = Color::White;
      tag->SetText(Player::PlayerName);
    } else {
      // Opacity is 0.5 up to 25 m, then fades evenly: 0.25 at 37.5 m and 0 from 50 m on.
      const float f = Clamp01(tagDistance_[i] / 25.0f - 1.0f);
      tag->color = Color(1.0f, 1.0f, 1.0f, 0.5f - 0.5f * f);
      // The cast holds because runnerOf takes every tag but the last from AIPlayers.
      tag->SetText(static_cast<const AI*>(runner)->playerName);
      height = kBotTagHeight;
    }
    const Vec3 screen = Camera::ClipToScreenPoint(toClip, viewport, position + kWorldUp * height);
    RectTransform& rect = tag->Rect();
    if (rect.OwnCanvas()) continue;
    // The mapping is recomputed only when the parent changes. holderKnown is needed because a null
    // parent would otherwise match the initial null holder.
    if (!holderKnown || rect.ParentRect() != holder) {
      holder = rect.ParentRect();
      toHolder = rect.ScreenToParent();
      holderKnown = true;
    }
    if (toHolder) rect.SetParentPosition(RectTransform::Apply(*toHolder, Vec2(screen.x, screen.y)));
  }
}

// --- The autopilot's nodes ---

Waypoint* Minigame::NextWaypointFor(Player& /*runner*/, Waypoint* current) {
  return BotSteering::NextWaypoint(current, startWaypoints);
}

Waypoint* Minigame::WaypointAfterGetUp(Player& /*runner*/, const Vec3& position) {
  // Searches allWaypoints rather than the start nodes, so the runner resumes from where it got up,
  // not from the beginning of the course.
  return GetClosestWaypoint(position);
}

Waypoint* Minigame::WaypointAfterRespawn(Player& /*runner*/, const Vec3& position) {
  return GetClosestWaypoint(position);
}

}  // namespace romp
