/*
 * Shows a card with a title, a hint and a Play button, and loads the next tournament's first level
 * when asked. The Submit key and the button both end in NewTournament::Play, whose flag lets one
 * request through. The wording comes from translation keys handed to TranslateText, not from
 * strings set here.
 */
#include "game/content/TournamentEndScene.h"

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/content/SessionObjects.h"
#include "game/session/LevelManager.h"
#include "game/session/TranslateText.h"

namespace romp {
namespace {

// Starts the next tournament once, on the button or a key.
class NewTournament : public Behaviour {
 public:
  void OnUpdate() override {
    if (Input::Get().GetButtonDown("Submit")) Play();
  }
  void Play() {
    LevelManager* levels = LevelManager::Instance.Get();
    // The flag is set after this test, so a press made while there is no LevelManager is not used
    // up and a later one can still work. Once set, it stops a key press and a click in the same
    // frame from loading twice.
    if (started || !levels) return;
    started = true;
    // A new tournament draws new bots; the round results stay for the menu's payout.
    levels->profiles.clear();
    levels->LoadNextLevel(LevelInfo::Type::Beginning, 1.0f, false);
  }

 private:
  bool started = false;
};

// Creates the text empty and leaves the words to TranslateText through the key. The position is
// measured from the parent's centre, with y growing downwards.
Text& Translated(SceneObject& parent, const char* name, const char* key, float size, Vec2 position,
                 Vec2 box) {
  Text& text = UiBuilder::CreateText(parent, name, "", size, Color::White, Vec2(0.5f), position, box);
  text.bold = true;
  text.Owner().AddComponent<TranslateText>().id = key;
  return text;
}

}  // namespace

void BuildTournamentEnd(Scene& scene) {
  AddSessionObjects(scene);

  SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(0.45f, -1.0f, 0.6f)));
  sun.AddComponent<DirectionalLight>();
  scene.CreateObject("Environment").AddComponent<Environment>();
  SceneObject& cameraObject = scene.CreateObject("Camera");
  cameraObject.GetTransform().SetPositionAndRotation(Vec3(0, 2, -6), LookRotation(Vec3(0, -0.2f, 1)));
  cameraObject.AddComponent<Camera>().isMain = true;

  Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
  SceneObject& root = canvas.Owner();
  Image& card = UiBuilder::CreatePanel(root, "Card", Color::FromHex(0x7B5CFFE6), Vec2(0.5f), Vec2(0.0f),
                                       Vec2(1200.0f, 520.0f));
  Translated(card.Owner(), "Title", "tournamentover", 110.0f, Vec2(0.0f, -110.0f), Vec2(1120.0f, 180.0f));
  Translated(card.Owner(), "Hint", "playagain", 52.0f, Vec2(0.0f, 30.0f), Vec2(1120.0f, 90.0f));

  // Sits on the canvas root, as it serves the key as well as the button.
  NewTournament& next = root.AddComponent<NewTournament>();
  Button& play = UiBuilder::CreateButton(card.Owner(), "Play", "", Color::FromHex(0x3DDC84FF), Vec2(0.5f),
                                         Vec2(0.0f, 160.0f), Vec2(420.0f, 130.0f), 56.0f);
  // Relies on CreateButton making a child called "Label", since the result is used at once.
  play.Owner().Find("Label")->AddComponent<TranslateText>().id = "play";
  // The listener holds a Ref and tests it on each click, so it does nothing when the component is
  // gone.
  Ref<NewTournament> target(&next);
  play.onClick.AddListener([target] {
    if (target) target->Play();
  });
}

}  // namespace romp
