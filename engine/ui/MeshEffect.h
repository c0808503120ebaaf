#pragma once
// A component that rewrites the mesh of the graphic on its object each time that mesh is built:
// it may recolour, move and append vertices of the triangle stream (see UiMesh). Effects on one
// object run in component order, each on the output of the one before.
#include "engine/scene/Behaviour.h"
#include "engine/ui/MeshKey.h"
#include "engine/ui/UiMesh.h"

namespace romp {

class Graphic;

class MeshEffect : public Behaviour {
 public:
  // Rewrites the triangle stream (the graphic's own space, UI units, y down).
  virtual void ModifyMesh(UiMesh& mesh) = 0;
  // Writes every setting ModifyMesh reads (besides the mesh) into key and returns true; false (the
  // default) makes the graphic build its mesh every time it is drawn. See Graphic::KeyMesh.
  virtual bool KeyMesh(MeshKey& /*key*/) const { return false; }
  // Switched on and its object shown; the graphic skips an effect that is not.
  bool IsActive() const;
  // The graphic on the same object, or null.
  Graphic* GetGraphic() const;
};

}  // namespace romp
