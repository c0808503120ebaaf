#pragma once
// A UI picture: a sprite (or plain colour without one) tinted by colour, drawn stretched over the
// rectangle, nine-sliced (corners kept, edges and middle stretched), or partly filled (bars).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace romp {

class Image : public Graphic {
 public:
  enum class Type {
    Simple,  // the sprite stretched over the rectangle (six vertices)
    Sliced,  // nine-slice by the sprite's border (simple when it has none)
    Filled,  // the part fillAmount of the sprite, cut along fillMethod
  };
  enum class FillMethod { Horizontal, Vertical };

  std::shared_ptr<Sprite> sprite;          // null draws plain colour
  std::shared_ptr<Sprite> overrideSprite;  // drawn instead of sprite while set (controls' state looks)
  Type type = Type::Simple;
  bool preserveAspect = false;  // Simple and Filled: fit the sprite's shape inside the rectangle
  bool fillCenter = true;       // Sliced: draw the middle cell
  float pixelsPerUnitMultiplier = 1.0f;  // Sliced: the borders' UI size is divided by this
  FillMethod fillMethod = FillMethod::Horizontal;
  bool fillFromEnd = false;  // Filled: grow from the right (or bottom) instead of the left (top)
  float fillAmount = 1.0f;   // Filled: 0..1

  Image() = default;
  explicit Image(std::shared_ptr<Sprite> s, Color c = Color::White) : sprite(std::move(s)) { color = c; }

  // The sprite drawn now (overrideSprite when set).
  const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }
  // Sizes the rectangle to the sprite's pixels over its pixelsPerUnit (UI units).
  void SetNativeSize();
  // Appends the nine cells of a sprite sliced over rect (UI units); the borders are the sprite's
  // over borderUnit pixels per UI unit, shrunk together when rect is too small for them.
  static void AddSliced(UiMesh& mesh, const Sprite& sprite, const UiRect& rect, Color32 color, float borderUnit,
                        bool center = true);

 protected:
  void PopulateMesh(UiMesh& mesh, float pixelsPerUnit) override;
  bool KeyMesh(MeshKey& key, float pixelsPerUnit) override;
};

}  // namespace romp
