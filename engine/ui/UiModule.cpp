/*
 * Two hooks on the frame loop run the UI: input hooks process events and draw hooks draw the
 * canvases. Script taps work in two stages: parsing checks the arguments and stores the path, and
 * the lookup happens when the action runs, so the object need not exist while the script is
 * parsed.
 */
#include "engine/ui/UiModule.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/ScriptParser.h"
#include "engine/input/ScriptRunner.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace romp {
namespace {

// The active scene wins when both scenes hold the path; without a scene manager the result is
// null.
SceneObject* FindInLiveScenes(const std::string& path) {
  SceneManager* m = SceneManager::Current();
  if (!m) return nullptr;
  if (Scene* active = m->ActiveScene()) {
    if (SceneObject* o = active->Find(path)) return o;
  }
  return m->PersistentScene().Find(path);
}

ScriptAction::Run ParseTapUi(ScriptArgs& args) {
  auto path = args.Word(0, "object path");
  args.NoMoreThan(1);
  // Must come before path is dereferenced below; bad arguments give back an empty action.
  if (!args.Ok()) return {};
  // The path is captured by value because the action outlives this call.
  return [p = *path](ScriptRunner& r) {
    SceneObject* o = FindInLiveScenes(p);
    const RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rect || !o->ActiveInHierarchy()) {
      const std::string why = !o ? "no object" : (!rect ? "no UI element" : "a hidden UI element");
      r.Fail("tap-ui: " + why + " at '" + p + "' in the active or persistent scene");
      return;
    }
    // Grids place their cells while the canvas lays out; lay out now so the centre is current.
    for (Canvas* c : Canvas::ActiveCanvases()) c->CollectGraphics();
    r.Tap(rect->ScreenCenter(), std::nullopt);
  };
}

}  // namespace

std::shared_ptr<EventSystem> UiModule::Install(FrameLoop& loop, bool draws) {
  auto events = std::make_shared<EventSystem>();
  loop.AddInputHook([events] { events->Process(); });
  loop.AddDrawHook([events, draws] { Canvas::DrawAll(draws); });
  return events;
}

void UiModule::RegisterScriptActions() {
  ScriptParser::RegisterAction("tap-ui", "<object/path>", ParseTapUi);
}

}  // namespace romp
