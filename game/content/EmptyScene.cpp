// A scene with nothing in it: the loop can run before any course exists, and tests start from it.
#include "engine/scene/SceneManager.h"

namespace romp {
namespace {
const SceneRegistrar kEmpty("Empty", [](Scene& scene) { scene.CreateObject("Root"); });
}  // namespace
}  // namespace romp
