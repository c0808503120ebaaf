#pragma once
// One advertisement unit of an advertising provider: it loads an ad, tells whether one is ready, and
// shows it full screen. Its events reach the game on the main thread, during AdProvider::Update, never
// inside Load or Show; an event still queued when its placement is destroyed is dropped.
#include <functional>
#include <memory>
#include <string>

namespace romp {

// What a rewarded ad says it pays; the game decides its own amounts.
struct AdReward {
  std::string type;     // the provider's reward name
  double amount = 0.0;  // the provider's reward amount
};

// The handlers of a placement's events; any may be empty.
struct AdHandlers {
  std::function<void()> loaded;                                 // an ad is ready to show
  std::function<void(const std::string& reason)> failedToLoad;  // the request ended without an ad
  std::function<void()> opened;                                 // the full-screen view is up
  std::function<void()> closed;                                 // the view was closed, rewarded or not
  std::function<void(const AdReward& reward)> rewarded;         // the viewer earned the reward
};

class AdPlacement {
 public:
  enum class Format { Rewarded, Interstitial };

  AdPlacement(Format format, std::string unitId)
      : format_(format), unitId_(std::move(unitId)), handlers_(std::make_shared<AdHandlers>()) {}
  virtual ~AdPlacement() = default;
  AdPlacement(const AdPlacement&) = delete;
  AdPlacement& operator=(const AdPlacement&) = delete;

  Format GetFormat() const { return format_; }
  // The ad unit identifier the placement was made for.
  const std::string& UnitId() const { return unitId_; }
  // Set the handlers before Load.
  AdHandlers& Handlers() { return *handlers_; }

  // Requests an ad; Loaded or FailedToLoad follows. Does nothing while loading, loaded or showing.
  virtual void Load() = 0;
  // True when a loaded ad is ready to show.
  virtual bool IsLoaded() const = 0;
  // Shows the loaded ad (Opened, then Rewarded if earned, then Closed follow); does nothing when none is
  // loaded. A shown ad is used up: IsLoaded is false afterwards until the next Load succeeds.
  virtual void Show() = 0;

 protected:
  // For providers: the handlers, held weakly by queued events so that they outlive no placement.
  std::weak_ptr<AdHandlers> WeakHandlers() const { return handlers_; }

 private:
  Format format_;
  std::string unitId_;
  std::shared_ptr<AdHandlers> handlers_;
};

}  // namespace romp
