/*
 * Keeps a list of named callables and finds them by a linear search; Broadcast does the same
 * across the components of one object. ExposeOperation keeps names unique, so a search can stop at
 * its first match.
 */
#include "engine/animation/OperationReceiver.h"

#include "engine/scene/SceneObject.h"

namespace romp {

bool OperationReceiver::InvokeOperation(std::string_view name) {
  for (auto& [n, op] : operations_) {
    if (n == name) {
      // A copy: the operation may expose others and move the table.
      auto run = op;
      run();
      return true;
    }
  }
  return false;
}

bool OperationReceiver::HasOperation(std::string_view name) const {
  for (const auto& entry : operations_) {
    if (entry.first == name) return true;
  }
  return false;
}

void OperationReceiver::ExposeOperation(std::string name, std::function<void()> operation) {
  for (auto& entry : operations_) {
    if (entry.first == name) {
      entry.second = std::move(operation);
      return;
    }
  }
  operations_.emplace_back(std::move(name), std::move(operation));
}

int OperationReceiver::Broadcast(SceneObject& target, std::string_view name) {
  // Collected first: an operation may add components to its object.
  std::vector<OperationReceiver*> receivers;
  // The list is fixed before anything runs, so a receiver added by an operation is not called in
  // this broadcast.
  for (const auto& c : target.Components()) {
    if (!c->IsAlive()) continue;
    if (auto* r = dynamic_cast<OperationReceiver*>(c.get())) receivers.push_back(r);
  }
  int ran = 0;
  for (OperationReceiver* r : receivers) {
    // InvokeOperation is virtual, so an override decides what counts as having run.
    if (r->InvokeOperation(name)) ++ran;
  }
  return ran;
}

}  // namespace romp
