// A try-out: the course as it stood in the editor played as a round, that pays nothing, adds no round
// result and hands nothing over at its end; the try key, or the ceremony's end, goes back.
#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/editor/EditorScene.h"
#include "game/round/Minigame.h"
#include "game/round/PlayerFilter.h"
#include "game/round/RoundBuilder.h"
#include "game/session/LanguageManager.h"

namespace romp {
namespace {

class TryOutDriver : public Behaviour {
 public:
  Ref<Minigame> round;
  Ref<PlayerFilter> ceremony;
  Ref<Player> player;
  std::optional<Vec3> drop;
  std::string returnScene;

  // After the round driver and the runners have started.
  int ExecutionOrder() const override { return 50; }

  void OnUpdate() override {
    if (drop && player) {
      // Dropped where the camera looked, a little above the floor; held there through the count, since
      // the round puts its runners on the grid until the go.
      player->GetTransform().SetPosition(*drop);
      if (player->rb) {
        player->rb->SetPosition(*drop);
        player->rb->SetVelocity(Vec3(0.0f));
      }
      if (round && round->IsGameStarted()) drop.reset();
    }
    EditorSession& s = EditorSession::Get();
    if (round && player && round->State().IsQualified(round->RunnerIndex(player.Get()))) s.tryOutFinished = true;
    Input& in = Input::Get();
    if (in.GetKeyDown(Key::F5) || in.GetKeyDown(Key::F6) || in.GetGamepadButtonDown(Gamepad::Button::North) ||
        (ceremony && ceremony->Finished()))
      Back();
  }

  void Back() {
    if (leaving_) return;
    leaving_ = true;
    GetScene().Manager().LoadSceneAsync(returnScene.empty() ? std::string(kEditorScene) : returnScene);
  }

 private:
  bool leaving_ = false;
};

}  // namespace

void StartTryOut(SceneManager& scenes, const CourseDoc& doc, int bots, std::optional<Vec3> drop,
                 const std::string& returnScene) {
  EditorSession& s = EditorSession::Get();
  s.tryOut = TryOutRequest{doc, std::max(0, bots), drop, returnScene};
  s.tryOutFinished = false;
  scenes.LoadSceneAsync(kTryOutScene);
}

void BuildTryOut(Scene& scene) {
  EditorSession& s = EditorSession::Get();
  if (!s.tryOut) {
    scene.CreateObject("Root");
    return;
  }
  const TryOutRequest request = *s.tryOut;
  CourseDoc doc = request.doc;
  if (doc.waypoints.empty()) doc.autoWaypoints = true;
  const BuiltRound round = BuildCourseRound(scene, [&](CourseKit& kit) {
    CourseRound course = BuildCourse(kit, doc);
    course.spec.bots = request.bots;
    // Alone, the round ends at the goal; with bots, when half the field is through.
    course.spec.qualifiedTarget = std::max(1, (request.bots + 1) / 2);
    // At once: a short look over the course, not the whole flight.
    course.spec.flightSeconds = 1.0f;
    return course;
  });
  if (round.ceremony) round.ceremony->handOver = false;
  scene.Manager().Build([&] {
    TryOutDriver& driver = scene.CreateObject("TryOut").AddComponent<TryOutDriver>();
    driver.round = round.driver;
    driver.ceremony = round.ceremony;
    driver.player = round.player;
    driver.drop = request.drop;
    driver.returnScene = request.returnScene;
  });
}

}  // namespace romp
