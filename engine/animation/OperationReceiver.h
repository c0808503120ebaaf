#pragma once
// Operations a behaviour lets animation events call by name. A behaviour mixes this in and exposes
// its operations, usually in its constructor:
//
//   class Flasher : public Behaviour, public OperationReceiver {
//    public:
//     Flasher() { ExposeOperation("Flash", [this] { Flash(); }); }
//   };
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace romp {

class SceneObject;

class OperationReceiver {
 public:
  virtual ~OperationReceiver() = default;

  // Runs the operation called name; false when this receiver has none by that name.
  virtual bool InvokeOperation(std::string_view name);
  // Whether an operation called name is exposed.
  bool HasOperation(std::string_view name) const;

  // Calls the operation on every live component of target that exposes it, in component order;
  // returns how many ran it.
  static int Broadcast(SceneObject& target, std::string_view name);

 protected:
  // Makes operation callable by name; a later operation of the same name replaces it.
  void ExposeOperation(std::string name, std::function<void()> operation);

 private:
  std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

}  // namespace romp
