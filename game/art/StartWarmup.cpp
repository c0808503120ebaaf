#include "game/art/StartWarmup.h"

#include <functional>
#include <system_error>

#include "engine/ui/Font.h"
#include "engine/ui/Sprites.h"
#include "game/art/GameSprites.h"
#include "game/art/MenuSprites.h"
#include "game/art/SkinCatalogue.h"

namespace romp {

StartWarmup::StartWarmup() {
  // Grouped so that the three take about as long as each other.
  const std::function<void()> jobs[] = {
      [] { BuildSkinCatalogueAhead(true); },  // a window run: every level is drawn
      [] { Font::Default(); },
      [] {
        Sprites::Get();
        GameSprites::Set();
        MenuSprites::Set();
      },
  };
  for (const auto& job : jobs) {
    try {
      workers_.emplace_back([job] {
        // A build that throws is left to its first use on the main thread, which reports it there.
        try {
          job();
        } catch (...) {
        }
      });
    } catch (const std::system_error&) {
      break;  // no threads to be had: everything is built on first use, as without the warm-up
    }
  }
}

StartWarmup::~StartWarmup() {
  for (std::thread& t : workers_) t.join();
}

}  // namespace romp
