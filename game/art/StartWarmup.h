#pragma once
// Builds the menu's heavy pure-computation assets (the skin catalogue's meshes, the baked font, the
// painted sprite sets) on worker threads while the main thread opens the window and the GL context,
// so that the first menu frame does not wait for them one after the other. Each asset is a
// function-local static: whichever thread asks first builds it and any other asker waits for it, so
// nothing is built twice and the results are those a single thread would get.
#include <thread>
#include <vector>

namespace romp {

class StartWarmup {
 public:
  StartWarmup();
  // Waits for the workers.
  ~StartWarmup();
  StartWarmup(const StartWarmup&) = delete;
  StartWarmup& operator=(const StartWarmup&) = delete;

 private:
  std::vector<std::thread> workers_;
};

}  // namespace romp
