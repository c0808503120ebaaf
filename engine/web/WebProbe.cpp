// What the page's script (and the browser tests) can ask the running game: the active scene, whether it
// is paused, and about one object by its path: shown or not, where it is, what its text says.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace romp {
namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

}  // namespace
}  // namespace romp

extern "C" {

// {"scene": NAME, "paused": BOOL} as JSON.
EMSCRIPTEN_KEEPALIVE const char* romp_probe_state() {
  static std::string out;
  using namespace romp;
  SceneManager* scenes = SceneManager::Current();
  const Scene* active = scenes ? scenes->ActiveScene() : nullptr;
  out = std::string("{\"scene\":") + Quoted(active ? active->Name() : "") +
        ",\"paused\":" + (scenes && scenes->Paused() ? "true" : "false") + "}";
  return out.c_str();
}

// The object at path in the active scene (else the persistent one) as JSON: shown, its world position,
// its screen rectangle (pixels) and its text when it has them; null when there is none.
EMSCRIPTEN_KEEPALIVE const char* romp_probe_object(const char* path) {
  static std::string out;
  using namespace romp;
  out = "null";
  SceneManager* scenes = SceneManager::Current();
  if (!scenes || !path) return out.c_str();
  SceneObject* o = scenes->ActiveScene() ? scenes->ActiveScene()->Find(path) : nullptr;
  if (!o) o = scenes->PersistentScene().Find(path);
  if (!o) return out.c_str();
  const Vec3 p = o->GetTransform().Position();
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "\"position\":[%.4f,%.4f,%.4f]", p.x, p.y, p.z);
  out = std::string("{\"shown\":") + (o->ActiveInHierarchy() ? "true" : "false") + "," + numbers;
  if (const RectTransform* r = o->GetComponent<RectTransform>()) {
    const UiRect rect = r->ScreenRect();
    std::snprintf(numbers, sizeof numbers, ",\"rect\":[%.1f,%.1f,%.1f,%.1f]", rect.min.x, rect.min.y,
                  rect.size.x, rect.size.y);
    out += numbers;
  }
  if (const Text* t = o->GetComponent<Text>()) out += ",\"text\":" + Quoted(t->GetText());
  out += "}";
  return out.c_str();
}

}  // extern "C"
