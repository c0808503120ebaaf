#pragma once
// Every skin of the game, in the order every character carries them (bots' skins are picked by index):
// the commons first, starting with the two the starting record owns ("common_sunny", "common_minty"),
// then the epics, then the legendaries.
#include <string>
#include <vector>

#include "game/art/SkinLook.h"
#include "game/core/Skin.h"

namespace romp {

struct SkinDesign {
  std::string name;  // shown as written in the menu
  std::string id;    // stable identifier kept in the saved record
  Skin::Type type = Skin::Type::Common;
  std::vector<SkinPiece> pieces;  // the objects that show it, the body's piece first
  bool hasTail = false;           // whether it dresses the Tail bone (which then joins its ragdoll)
  bool hasEars = false;           // whether it dresses the ear bones (which its avatar then animates)
};

// The catalogue, built once; the meshes are shared by every character that wears a skin. Built
// under a renderer that draws nothing (headless), its meshes have no coarser levels of detail.
const std::vector<SkinDesign>& SkinCatalogue();
// Builds the catalogue before its first use, on any thread, for a run that draws (every level of
// detail) or not (the finest only); the renderer may not be set yet, so the caller says which.
void BuildSkinCatalogueAhead(bool drawn);
// A new catalogue whose pieces have this many levels of detail (1..SkinLook::kLevels).
std::vector<SkinDesign> BuildSkinCatalogue(int levels);
// The index of the skin with that id in the catalogue, or -1.
int SkinCatalogueIndex(const std::string& id);

}  // namespace romp
