/*
 * Keeps one process-wide builder pointer that scene code calls without knowing who installed it;
 * both statics are atomic, so installing and calling need no lock.
 */
#include "game/session/SessionHook.h"

#include <atomic>

#include "engine/core/Log.h"

namespace romp {
namespace {

std::atomic<SessionObjectsBuilder> installed{nullptr};
std::atomic<bool> warned{false};

}  // namespace

void InstallSessionObjects(SessionObjectsBuilder builder) {
  installed.store(builder);
}

void AddInstalledSessionObjects(Scene& scene) {
  if (SessionObjectsBuilder builder = installed.load()) {
    builder(scene);
    return;
  }
  // exchange returns the old flag, so one caller logs.
  if (!warned.exchange(true))
    Log::Warning("no session objects are installed; scenes are built without the save, language, level and ad managers");
}

}  // namespace romp
