/*
 * Builds the list of playable looks as meshes hung on the bones of a bean-shaped body. Each skin
 * function fills a SkinLook: Dress() adds the painted bean and limbs, AddEyes() or its own pieces
 * make the face, accessories follow, and Design() turns it into a SkinDesign. BuildSkinCatalogue()
 * runs the skin functions in a fixed order and then shares equal meshes between them. The finished
 * list is kept in one static whose detail levels come from the first caller, so
 * BuildSkinCatalogueAhead() has an effect only if it runs before SkinCatalogue().
 */
#include "game/art/SkinCatalogue.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/render/MeshPool.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "game/art/CharacterBody.h"

namespace romp {
namespace {

using R = RunnerBone;
using Painter = SkinLook::Painter;
constexpr float kPi = 3.14159265358979f;
// The golden angle. Points turned by it one after another do not line up in columns, which is what
// spreads the spots of Spots evenly.
constexpr float kGoldenAngle = 137.50776f;

// FromHex takes the alpha in the last byte, so these are all opaque.
const Vec4 kInk = Color::FromHex(0x2D2A40FF).ToVec4();
const Vec4 kWhite = Color::FromHex(0xFFFFFFFF).ToVec4();
const Vec4 kBlush = Color::FromHex(0xFF8FABFF).ToVec4();

// Angles are in degrees. Use the overload with a Quat where a turn is built from several
// rotations, as OnEye() and OutOfHead() do.
Mat4 At(const Vec3& p, const Vec3& euler = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
  return SkinLook::At(p, euler, scale);
}
Mat4 At(const Vec3& p, const Quat& rotation, const Vec3& scale = Vec3(1.0f)) {
  return SkinLook::At(p, rotation, scale);
}

// Unit-diameter shapes, scaled to size where they are placed.
const Mesh& Ball() {
  // With a diameter of 1 the scale given to At() is the finished size: Vec3(0.17f) makes a ball
  // 0.17 across. The static pointer owns the mesh, so the returned reference stays valid between
  // calls.
  static const MeshPtr m = Primitives::Sphere(0.5f, 20, 14);
  return *m;
}
const Mesh& SmallBall() {
  // A coarser ball for details such as eye highlights, where the missing triangles do not show.
  static const MeshPtr m = Primitives::Sphere(0.5f, 12, 8);
  return *m;
}

// --- Where things are on the body ---------------------------------------------------------------

Vec3 HeadCentre() {
  return CharacterBody::HeadPosition();
}
// A body-space point relative to the centre of the head dome.
Vec3 HeadSpace(const Vec3& bodyPoint) {
  return bodyPoint - HeadCentre();
}
// Degrees round the body from the front (+z), positive towards +x.
float Around(const Vec3& p) {
  // The result jumps from 180 to -180 at the middle of the back. A pattern built on it closes
  // there only if it repeats a whole number of times round the body, as with the 6 in Splash and
  // the 2 in Comet.
  return std::atan2(p.x, p.z) * 180.0f / kPi;
}
// The bean's radius at a height above its bottom (Body space).
float BeanRadius(float y) {
  // The bean is a cylinder between two half spheres. In the lower one the radius follows the
  // circle: 0 at y = 0, growing to r at y = r; the upper one mirrors this. The max() gives 0, not
  // the root of a negative number, for heights beyond either end.
  const float r = CharacterBody::kBodyRadius, top = CharacterBody::kBodyLength - r;
  if (y < r) return std::sqrt(std::max(r * r - (r - y) * (r - y), 0.0f));
  if (y > top) return std::sqrt(std::max(r * r - (y - top) * (y - top), 0.0f));
  return r;
}
// A point on the bean's surface at the given height and angle round from the front.
Vec3 OnBean(float y, float aroundDegrees) {
  // Angle 0 is the front and 180 the back, the same measure as Around(). The point is in Body
  // space, with y = 0 at the bottom of the bean.
  const float a = aroundDegrees * kPi / 180.0f, r = BeanRadius(y);
  return Vec3(r * std::sin(a), y, r * std::cos(a));
}
// Inside an upright oval on the front of the body (Body space).
bool FrontOval(const Vec3& p, float centreY, float halfWidth, float halfHeight) {
  // The oval is tested in x and y alone, so without this check it would appear on the back as
  // well.
  if (p.z <= 0.0f) return false;
  const float dx = p.x / halfWidth, dy = (p.y - centreY) / halfHeight;
  // For Sunny's belly (centre 0.28, both halves 0.22) the point x = 0.11, y = 0.39 gives 0.25 +
  // 0.25 = 0.5, which is inside.
  return dx * dx + dy * dy < 1.0f;
}
// The two blush spots under the eyes.
bool Cheek(const Vec3& p) {
  for (float side : {-1.0f, 1.0f}) {
    // OnHead() works from the centre of the head, so the centre is added to get a Body space point
    // that can be compared with p.
    const Vec3 c = HeadCentre() + CharacterBody::OnHead(Vec3(side * 0.62f, -0.25f, 0.74f));
    if (glm::length(p - c) < 0.045f) return true;
  }
  return false;
}
// Where the face is: patterns leave it clear so the eyes read.
bool Face(const Vec3& p) {
  // Spots asks this about the centres of its spots, not about painted points, so the rim of a spot
  // just outside may still reach into the area.
  const Vec3 q = HeadSpace(p);
  return q.z > 0.18f && std::abs(q.x) < 0.26f && q.y > -0.14f && q.y < 0.16f;
}
// Round spots spread evenly over the bean between two heights (a golden-angle spiral), face kept clear.
class Spots {
 public:
  Spots(int count, float yMin, float yMax, float radius, float turn = 0.0f) : radius_(radius) {
    for (int i = 0; i < count; ++i) {
      // Spot centres sit in the middle of equal height steps. With 34 spots from 0.06 to 0.8 a
      // step is 0.0218 and the first is at 0.071. Heights rise with i as long as yMin is below
      // yMax, and Find() depends on that order.
      const float y = yMin + (yMax - yMin) * (float(i) + 0.5f) / float(count);
      const Vec3 p = OnBean(y, turn + kGoldenAngle * float(i));
      // Skipping a spot keeps the order but moves the later ones down an index, so indices count
      // kept spots.
      if (!Face(p)) points_.push_back(p);
    }
  }
  // The index of the spot the point lies in, or -1. The spots run up the body, so only those within a
  // radius of the point's height need a look.
  int Find(const Vec3& p) const {
    // Binary search for the lowest spot that could still reach p. It needs points_ sorted by
    // height.
    const auto first = std::lower_bound(points_.begin(), points_.end(), p.y - radius_,
                                        [](const Vec3& s, float y) { return s.y < y; });
    for (auto it = first; it != points_.end() && it->y <= p.y + radius_; ++it) {
      // Where spots overlap, the lowest one containing the point wins, not the nearest.
      if (glm::length(p - *it) < radius_) return static_cast<int>(it - points_.begin());
    }
    return -1;
  }

 private:
  std::vector<Vec3> points_;  // in rising height
  float radius_;
};
// Horizontal bands: true inside the stripe part of each period, from y0 upwards to y1.
bool Stripe(float y, float y0, float y1, float period, float width) {
  // Also keeps the argument of fmod from being negative; a negative remainder would always pass as
  // less than width.
  if (y < y0 || y > y1) return false;
  // With Minty's values (y0 0.06, period 0.12, width 0.055) a height of 0.20 leaves 0.02 and is
  // striped, while 0.13 leaves 0.07 and is not.
  return std::fmod(y - y0, period) < width;
}

// --- The plain body every skin starts from ------------------------------------------------------

struct Outfit {
  // Skins fill this from a braced list, and the four colours have the same type, so a swapped pair
  // still compiles. The order is arms, hands, legs, feet.
  Outfit(Painter body, Vec4 arms, Vec4 hands, Vec4 legs, Vec4 feet, Material bodyMaterial = SkinLook::Matte(),
         Material limbMaterial = SkinLook::Matte(), float footLength = 1.0f)
      : body(std::move(body)),
        arms(arms),
        hands(hands),
        legs(legs),
        feet(feet),
        bodyMaterial(bodyMaterial),
        limbMaterial(limbMaterial),
        footLength(footLength) {}
  // Called with a point in Body space and a second vector that the skins here leave unnamed. It
  // returns the colour there; where its tests overlap, the first to match wins.
  Painter body;
  Vec4 arms, hands, legs, feet;
  Material bodyMaterial;
  Material limbMaterial;
  float footLength;  // flippers and boots are longer
};

void Dress(SkinLook& look, const Outfit& o) {
  // Raising the bean by half its length puts its bottom at y = 0 of the Body bone, the height that
  // BeanRadius() and the painters measure from.
  look.AddPainted(R::Body, *SkinLook::Bean(), At(Vec3(0.0f, 0.5f * CharacterBody::kBodyLength, 0.0f)), o.body,
                  o.bodyMaterial);
  // Upper arm and forearm overlap well past the elbow, so a hanging arm reads as one smooth tube.
  static const MeshPtr upperArm = Primitives::Capsule(0.07f, 0.22f, 14, 4);
  // The limb meshes are static, so they are made once and serve both sides of every skin.
  static const MeshPtr foreArm = Primitives::Capsule(0.067f, 0.16f, 14, 4);
  static const MeshPtr leg = Primitives::Capsule(0.085f, 0.26f, 14, 4);
  for (R arm : {R::LeftArm, R::RightArm})
    look.Add(arm, *upperArm, At(Vec3(0, -0.08f, 0)), o.arms, o.limbMaterial);
  for (R fore : {R::LeftForeArm, R::RightForeArm}) {
    look.Add(fore, *foreArm, At(Vec3(0, -0.04f, 0)), o.arms, o.limbMaterial);
    look.Add(fore, Ball(), At(Vec3(0, -0.125f, 0), Vec3(0.0f), Vec3(0.17f)), o.hands, o.limbMaterial);
  }
  // The foot is 0.136 high, so raising its centre by half of that, 0.068, rests it exactly on the
  // sole.
  const float sole = -CharacterBody::kLegLength;
  for (R l : {R::LeftLeg, R::RightLeg}) {
    look.Add(l, *leg, At(Vec3(0, -0.11f, 0)), o.legs, o.limbMaterial);
    // A longer foot grows mostly forwards. At 1.45 the length is 0.435 and the centre moves from
    // 0.035 to 0.053, so the toe gains about 0.086 and the heel 0.05.
    look.Add(l, Ball(),
             At(Vec3(0, sole + 0.068f, 0.035f + 0.04f * (o.footLength - 1.0f)), Vec3(0.0f),
                Vec3(0.22f, 0.136f, 0.3f * o.footLength)),
             o.feet, o.limbMaterial);
  }
}

// --- Faces -------------------------------------------------------------------------------------

enum class EyeStyle { Round, Dots, Lashes, Glow, Angry };

// The eye centres sit on the head dome at the Eyes bone's height, so a blink squashes them in place.
struct EyeSpot {
  Vec3 centre;  // Eyes space
  Vec3 normal;  // out of the dome
  Quat facing;  // +z along the normal, +y up
};
// Finds the depth at which a point at this side offset and height lies on the dome, from x² + y² +
// z² = r². The spread must be small enough that spread² + y² stays within r², or the root has no
// real value.
EyeSpot EyeAt(float side, float spread = 0.125f) {
  const float r = CharacterBody::kBodyRadius, y = CharacterBody::EyesPosition().y;
  const Vec3 head(side * spread, y, std::sqrt(r * r - spread * spread - y * y));
  EyeSpot e;
  e.normal = glm::normalize(head);
  // Taken relative to the Eyes bone, because the pieces hang on it; Splash adds the bone's
  // position back to get head space.
  e.centre = head - CharacterBody::EyesPosition();
  e.facing = LookRotation(e.normal, Vec3(0, 1, 0));
  return e;
}
// The offset is turned with the eye, so local z always means out of the dome and local x along it,
// however far round the eye sits.
Mat4 OnEye(const EyeSpot& e, const Vec3& local, const Vec3& scale) {
  return At(e.centre + e.facing * local, e.facing, scale);
}

// Adds both eyes to the Eyes bone. The side is -1 or 1 and mirrors the offsets. Styles in the same
// case share a base, and the lashes or brows are added on top of it.
void AddEyes(SkinLook& look, EyeStyle style, const Vec4& color = kInk, float spread = 0.125f) {
  for (float side : {-1.0f, 1.0f}) {
    const EyeSpot e = EyeAt(side, spread);
    switch (style) {
      case EyeStyle::Round:
      case EyeStyle::Lashes:
        // White, pupil and shine must each stand further out than the last to be seen: their
        // fronts are at 0.025, 0.018 + 0.02 = 0.038 and 0.036 + 0.016 = 0.052.
        look.Add(R::Eyes, Ball(), OnEye(e, Vec3(0, 0, 0.0f), Vec3(0.13f, 0.155f, 0.05f)), kWhite);
        // The pupil moves by -side, towards the nose, and the shine by +side, away from it.
        look.Add(R::Eyes, Ball(), OnEye(e, Vec3(-side * 0.008f, -0.012f, 0.018f), Vec3(0.09f, 0.115f, 0.04f)),
                 color);
        look.Add(R::Eyes, SmallBall(), OnEye(e, Vec3(side * 0.012f, 0.022f, 0.036f), Vec3(0.032f)), kWhite);
        if (style == EyeStyle::Lashes) {
          // The second lash sits further out (0.074 against 0.06), lower (0.034 against 0.06) and
          // is turned 55 degrees instead of 25, which fans the pair. Lashes stay dark whatever the
          // eye colour.
          for (int k = 0; k < 2; ++k) {
            const Quat tilt = e.facing * Euler(0.0f, 0.0f, -side * (25.0f + 30.0f * float(k)));
            look.Add(R::Eyes, *Primitives::Box(Vec3(1.0f)),
                     At(e.centre + e.facing * Vec3(side * (0.06f + 0.014f * float(k)),
                                                   0.06f - 0.026f * float(k), 0.01f),
                        tilt, Vec3(0.045f, 0.016f, 0.016f)),
                     kInk);
          }
        }
        break;
      case EyeStyle::Dots:
      case EyeStyle::Angry:
        // These eyes have no white: one coloured oval and a shine, with the brows in the same
        // colour as the oval.
        look.Add(R::Eyes, Ball(), OnEye(e, Vec3(0, -0.005f, 0.008f), Vec3(0.085f, 0.11f, 0.04f)), color);
        look.Add(R::Eyes, SmallBall(), OnEye(e, Vec3(side * 0.012f, 0.02f, 0.026f), Vec3(0.026f)), kWhite);
        if (style == EyeStyle::Angry) {
          // Brows slanting down towards the middle.
          const Quat tilt = e.facing * Euler(0.0f, 0.0f, side * 18.0f);
          look.Add(R::Eyes, *Primitives::Box(Vec3(1.0f)),
                   At(e.centre + e.facing * Vec3(0, 0.085f, 0.0f), tilt, Vec3(0.11f, 0.028f, 0.03f)), color);
        }
        break;
      case EyeStyle::Glow:
        // A single glowing oval without a shine. The colour is passed twice, once for the surface
        // and once for the light it gives off.
        look.Add(R::Eyes, Ball(), OnEye(e, Vec3(0, 0, 0.008f), Vec3(0.1f, 0.13f, 0.04f)), color,
                 SkinLook::Glow(color, 0.75f));
        break;
    }
  }
}

// --- Accessories ---------------------------------------------------------------------------------

// A mesh standing out of the head dome along a direction (head space), its +y along the normal.
Mat4 OutOfHead(const Vec3& direction, float lift, const Vec3& scale = Vec3(1.0f), float spin = 0.0f) {
  // The direction need not have unit length. The spin is the right-hand factor, so it turns the
  // mesh about its own y axis before that axis is tilted onto the normal. The result is in the
  // space of the Head bone.
  const Vec3 n = glm::normalize(direction);
  const Quat q = FromToRotation(Vec3(0, 1, 0), n) * AngleAxis(spin, Vec3(0, 1, 0));
  return At(CharacterBody::OnHead(n, lift), q, scale);
}
// The same out of the bean's side (Body space).
Mat4 OutOfBean(float y, float around, float lift, const Vec3& scale = Vec3(1.0f), float tip = 0.0f) {
  const Vec3 p = OnBean(y, around);
  // The bean's normal: from the nearest point on its axis segment.
  const float r = CharacterBody::kBodyRadius, top = CharacterBody::kBodyLength - r;
  // Clamping the height picks the nearest point of the axis. Along the straight part the normal is
  // level; on the rounded ends it leans down or up.
  const Vec3 axis(0.0f, std::clamp(y, r, top), 0.0f);
  const Vec3 n = glm::normalize(p - axis);
  // The tip turns the mesh about its own x axis first, before it is stood on the surface.
  const Quat q = FromToRotation(Vec3(0, 1, 0), n) * Euler(tip, 0.0f, 0.0f);
  return At(p + n * lift, q, scale);
}
// A flat thing lying on the bean's surface (its +z out of the surface).
Mat4 FlatOnBean(float y, float around, float lift, const Vec3& scale, float spin = 0.0f) {
  const Vec3 p = OnBean(y, around);
  const float r = CharacterBody::kBodyRadius, top = CharacterBody::kBodyLength - r;
  const Vec3 n = glm::normalize(p - Vec3(0.0f, std::clamp(y, r, top), 0.0f));
  // Unlike OutOfBean(), the mesh's z axis follows the normal and its y axis stays as upright as it
  // can. The spin therefore turns a flat shape within the surface, like a badge.
  const Quat q = LookRotation(n, Vec3(0, 1, 0)) * AngleAxis(spin, Vec3(0, 0, 1));
  return At(p + n * lift, q, scale);
}

// Runs one builder for both ears with side -1 and 1; the builder multiplies its sideways angles by
// side to mirror them.
void Ears(SkinLook& look, const std::function<void(SkinLook&, R, float)>& ear) {
  ear(look, R::LeftEar, -1.0f);
  ear(look, R::RightEar, 1.0f);
}

// Call this last: the pieces and flags are read from the look as it stands. The tail and ear flags
// come from the bones in use, so adding a piece to such a bone is enough to set them. The id is
// what SkinCatalogueIndex() searches for.
SkinDesign Design(const char* name, const char* id, Skin::Type type, const SkinLook& look) {
  SkinDesign d;
  d.name = name;
  d.id = id;
  d.type = type;
  d.pieces = look.Build();
  d.hasTail = look.Uses(R::Tail);
  d.hasEars = look.Uses(R::LeftEar) || look.Uses(R::RightEar);
  return d;
}

// --- The skins -----------------------------------------------------------------------------------

SkinDesign Sunny(int levels) {
  const Vec4 body = Color::FromHex(0xFFE27AFF).ToVec4(), belly = Color::FromHex(0xFFF6D2FF).ToVec4(),
             cap = Color::FromHex(0xFF8A3DFF).ToVec4();
  SkinLook look(levels);
  // The cheeks are tested before the belly, so blush stays on top wherever the two would meet.
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 if (Cheek(p)) return kBlush;
                 return FrontOval(p, 0.28f, 0.22f, 0.22f) ? belly : body;
               },
               body, body, body, cap});
  AddEyes(look, EyeStyle::Round);
  look.Add(R::Head, *SkinLook::Dome(0.374f, 60.0f), At(Vec3(0.0f), Vec3(-6.0f, 0.0f, 0.0f)), cap);
  // A whole disc whose rear part is buried in the head, leaving the front as the cap's brim. The
  // 12 degrees tip its front edge down.
  look.Add(R::Head, *Primitives::Cylinder(0.21f, 0.024f, 28), At(Vec3(0.0f, 0.2f, 0.27f), Vec3(12.0f, 0, 0)),
           cap);
  look.Add(R::Head, Ball(), At(Vec3(0.0f, 0.37f, -0.04f), Vec3(0.0f), Vec3(0.07f)), kWhite);
  return Design("Sunny", "common_sunny", Skin::Type::Common, look);
}

SkinDesign Minty(int levels) {
  const Vec4 body = Color::FromHex(0x8FE8B8FF).ToVec4(), stripe = Color::FromHex(0xFFFFFFFF).ToVec4(),
             dark = Color::FromHex(0x3FB27AFF).ToVec4(), leaf = Color::FromHex(0x4CCB6AFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 if (Cheek(p)) return kBlush;
                 return Stripe(p.y, 0.06f, 0.42f, 0.12f, 0.055f) ? stripe : body;
               },
               body, stripe, body, dark});
  AddEyes(look, EyeStyle::Dots);
  look.Add(R::Head, *Primitives::Cylinder(0.016f, 0.14f, 10), At(Vec3(0.0f, 0.41f, 0.0f)), dark);
  // The leaves are flattened balls; turning them by side * 28 degrees raises the outer end of
  // each.
  for (float side : {-1.0f, 1.0f}) {
    look.Add(
        R::Head, Ball(),
        At(Vec3(side * 0.075f, 0.48f, 0.0f), Vec3(0.0f, 0.0f, side * 28.0f), Vec3(0.16f, 0.035f, 0.085f)),
        leaf);
  }
  return Design("Minty", "common_minty", Skin::Type::Common, look);
}

SkinDesign Bubblegum(int levels) {
  const Vec4 body = Color::FromHex(0xFFA3CBFF).ToVec4(), spot = Color::FromHex(0xFFFFFFFF).ToVec4(),
             bow = Color::FromHex(0xE8336FFF).ToVec4();
  const Spots spots(34, 0.06f, 0.8f, 0.06f, 20.0f);
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 if (Cheek(p)) return kBlush;
                 // The painter captures by value, so it carries its own copy of the spots.
                 return spots.Find(p) >= 0 ? spot : body;
               },
               body, body, body, bow});
  AddEyes(look, EyeStyle::Lashes);
  const Vec3 knot(0.15f, 0.31f, 0.06f);
  const Vec3 tilt(0.0f, 0.0f, -25.0f);
  const Quat q = Euler(tilt);
  // The bow's two cones are laid on their sides with their points towards the knot. Offset and
  // turn both go through q, so the whole bow tilts by 25 degrees as one.
  for (float side : {-1.0f, 1.0f}) {
    look.Add(R::Head, *Primitives::Cone(0.085f, 0.16f, 16),
             At(knot + q * Vec3(side * 0.085f, 0.0f, 0.0f), q * Euler(0.0f, 0.0f, side * 90.0f),
                Vec3(1.0f, 1.0f, 0.6f)),
             bow);
  }
  look.Add(R::Head, Ball(), At(knot, tilt, Vec3(0.07f)), bow);
  return Design("Bubblegum", "common_bubblegum", Skin::Type::Common, look);
}

SkinDesign Skipper(int levels) {
  const Vec4 body = Color::FromHex(0x8CCBFFFF).ToVec4(), white = Color::FromHex(0xFFFFFFFF).ToVec4(),
             navy = Color::FromHex(0x2E4A8CFF).ToVec4(), red = Color::FromHex(0xFF5A5FFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 if (Cheek(p)) return kBlush;
                 // Below 0.36 the painter always returns, navy in the stripes and white between.
                 // The red hem then takes 0.36 to 0.39, and the body colour the rest.
                 if (p.y < 0.36f) return Stripe(p.y, 0.02f, 0.36f, 0.075f, 0.03f) ? navy : white;
                 return std::abs(p.y - 0.375f) < 0.015f ? red : body;
               },
               body, white, white, navy});
  AddEyes(look, EyeStyle::Round);
  look.Add(R::Head, *Primitives::Cylinder(0.2f, 0.12f, 28),
           At(Vec3(0.03f, 0.38f, -0.02f), Vec3(-8.0f, 0, 10.0f)), white);
  // Uses the same two tilt angles as the crown of the hat above; change them together or the band
  // will not sit square on it.
  look.Add(R::Head, *Primitives::Torus(0.2f, 0.035f, 28, 10),
           At(Vec3(0.025f, 0.33f, -0.015f), Vec3(-8.0f, 0, 10.0f)), navy);
  return Design("Skipper", "common_skipper", Skin::Type::Common, look);
}

SkinDesign Foxy(int levels) {
  const Vec4 body = Color::FromHex(0xFF9A52FF).ToVec4(), white = Color::FromHex(0xFFF8F0FF).ToVec4(),
             dark = Color::FromHex(0x5A3A2AFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 // The muzzle narrows downwards: its half width is 0.2 at q.y = -0.03 and 0.2 -
                 // 0.085 = 0.115 at -0.2.
                 const Vec3 q = HeadSpace(p);
                 // White muzzle under the eyes and a white belly.
                 if (q.z > 0.2f && q.y < -0.03f && q.y > -0.2f && std::abs(q.x) < 0.2f + 0.5f * (q.y + 0.03f))
                   return white;
                 return FrontOval(p, 0.26f, 0.2f, 0.2f) ? white : body;
               },
               body, dark, body, dark});
  AddEyes(look, EyeStyle::Dots);
  look.Add(R::Head, Ball(), At(Vec3(0.0f, -0.05f, 0.36f), Vec3(0.0f), Vec3(0.07f, 0.055f, 0.06f)), dark);
  Ears(look, [&](SkinLook& l, R ear, float side) {
    const Vec3 tilt(0.0f, 0.0f, -side * 12.0f);
    l.Add(ear, *Primitives::Cone(0.095f, 0.22f, 16), At(Vec3(0, 0.09f, 0), tilt, Vec3(1.0f, 1.0f, 0.6f)),
          body);
    // The offset is turned by the ear's own tilt, so the dark tip leans over with the ear.
    l.Add(ear, *Primitives::Cone(0.045f, 0.09f, 12),
          At(Quat(Euler(tilt)) * Vec3(0, 0.16f, 0.0f), tilt, Vec3(1.0f, 1.0f, 0.7f)), dark);
  });
  look.Add(R::Tail, Ball(), At(Vec3(0.0f, 0.1f, -0.14f), Vec3(-40.0f, 0, 0), Vec3(0.19f, 0.19f, 0.4f)), body);
  look.Add(R::Tail, Ball(), At(Vec3(0.0f, 0.22f, -0.29f), Vec3(-40.0f, 0, 0), Vec3(0.13f, 0.13f, 0.15f)),
           white);
  return Design("Foxy", "common_foxy", Skin::Type::Common, look);
}

SkinDesign Bunny(int levels) {
  const Vec4 body = Color::FromHex(0xC9B4FFFF).ToVec4(), white = Color::FromHex(0xFFFFFFFF).ToVec4(),
             pink = Color::FromHex(0xFFB3CFFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 if (Cheek(p)) return kBlush;
                 return FrontOval(p, 0.28f, 0.21f, 0.23f) ? white : body;
               },
               body, white, body, white});
  AddEyes(look, EyeStyle::Round);
  // Placed by direction from the head's centre, so the nose stays on the dome if the body's radius
  // changes.
  look.Add(R::Head, Ball(),
           At(CharacterBody::OnHead(Vec3(0.0f, -0.17f, 1.0f)), Vec3(0.0f), Vec3(0.06f, 0.045f, 0.05f)), pink);
  Ears(look, [&](SkinLook& l, R ear, float side) {
    const Vec3 tilt(-8.0f, 0.0f, -side * 10.0f);
    const Quat q = Euler(tilt);
    l.Add(ear, *Primitives::Capsule(0.07f, 0.38f, 16, 5),
          At(q * Vec3(0, 0.17f, 0), tilt, Vec3(1.0f, 1.0f, 0.65f)), body);
    // The pink lining sits 0.03 in front of the ear, or the thicker outer capsule would hide it.
    // Both offsets pass through q, which keeps them aligned as the ear leans back and outwards.
    l.Add(ear, *Primitives::Capsule(0.045f, 0.28f, 12, 4),
          At(q * Vec3(0, 0.18f, 0.03f), tilt, Vec3(1.0f, 1.0f, 0.4f)), pink);
  });
  look.Add(R::Tail, Ball(), At(Vec3(0.0f, 0.0f, -0.04f), Vec3(0.0f), Vec3(0.2f)), white);
  return Design("Bunny", "common_bunny", Skin::Type::Common, look);
}

SkinDesign Teddy(int levels) {
  const Vec4 body = Color::FromHex(0xD9A066FF).ToVec4(), cream = Color::FromHex(0xF6DDB8FF).ToVec4(),
             dark = Color::FromHex(0x7A4E2DFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) { return FrontOval(p, 0.27f, 0.21f, 0.21f) ? cream : body; },
               body, dark, body, dark});
  AddEyes(look, EyeStyle::Dots, kInk, 0.14f);
  look.Add(R::Head, Ball(), At(Vec3(0.0f, -0.085f, 0.31f), Vec3(0.0f), Vec3(0.24f, 0.16f, 0.14f)), cream);
  // The muzzle's front is at 0.31 + 0.07 = 0.38, so the nose, centred at 0.385, shows a little
  // more than its front half.
  look.Add(R::Head, Ball(), At(Vec3(0.0f, -0.05f, 0.385f), Vec3(0.0f), Vec3(0.075f, 0.05f, 0.05f)), kInk);
  Ears(look, [&](SkinLook& l, R ear, float) {
    l.Add(ear, Ball(), At(Vec3(0, 0.04f, 0), Vec3(0.0f), Vec3(0.2f, 0.2f, 0.11f)), body);
    // Its front reaches 0.03 + 0.03 = 0.06, just past the outer ear's 0.055, so the cream shows.
    l.Add(ear, Ball(), At(Vec3(0, 0.035f, 0.03f), Vec3(0.0f), Vec3(0.11f, 0.11f, 0.06f)), cream);
  });
  return Design("Teddy", "common_teddy", Skin::Type::Common, look);
}

SkinDesign Berry(int levels) {
  const Vec4 body = Color::FromHex(0xFF5C6CFF).ToVec4(), seed = Color::FromHex(0xFFE27AFF).ToVec4(),
             leaf = Color::FromHex(0x4CC36BFF).ToVec4();
  const Spots seeds(70, 0.03f, 0.74f, 0.024f, 10.0f);
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 // This skin has its own paler blush, to stand out from the red body.
                 if (Cheek(p)) return Color::FromHex(0xFFB3BDFF).ToVec4();
                 return seeds.Find(p) >= 0 ? seed : body;
               },
               body, body, body, leaf});
  AddEyes(look, EyeStyle::Round);
  // Seven leaves at steps of about 51.4 degrees. Each is placed by turning one offset round the
  // head and given the same heading, so it points outwards; the 22 degrees make its outer end
  // droop.
  for (int i = 0; i < 7; ++i) {
    const float a = 360.0f / 7.0f * float(i);
    const Quat q = Euler(0.0f, a, 0.0f);
    look.Add(R::Head, Ball(),
             At(q * Vec3(0.0f, 0.34f, 0.11f), Vec3(22.0f, a, 0.0f), Vec3(0.12f, 0.035f, 0.24f)), leaf);
  }
  look.Add(R::Head, *Primitives::Cylinder(0.022f, 0.12f, 10), At(Vec3(0.0f, 0.41f, 0.0f), Vec3(0, 0, 12.0f)),
           Color::FromHex(0x2E9A4FFF).ToVec4());
  return Design("Berry", "common_berry", Skin::Type::Common, look);
}

SkinDesign Ribbit(int levels) {
  const Vec4 body = Color::FromHex(0x86DB6EFF).ToVec4(), belly = Color::FromHex(0xE3F7C2FF).ToVec4(),
             dark = Color::FromHex(0x3C9A46FF).ToVec4(), mouth = Color::FromHex(0x2E6B36FF).ToVec4();
  const Spots spots(16, 0.2f, 0.8f, 0.05f, 180.0f);
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 const Vec3 q = HeadSpace(p);
                 if (q.z > 0.15f) {
                   // The mouth is a thin ring round a point 0.06 above the head's centre. Keeping
                   // only q.y below -0.04 leaves its lower arc, a smile that reaches down to 0.06
                   // - 0.19 = -0.13.
                   const float d = glm::length(Vec2(q.x, q.y - 0.06f));
                   if (d > 0.165f && d < 0.19f && q.y < -0.04f) return mouth;
                 }
                 if (Cheek(p)) return kBlush;
                 if (FrontOval(p, 0.25f, 0.24f, 0.2f)) return belly;
                 // Spots are looked up only behind the middle of the body, so the front stays
                 // plain.
                 return p.z < 0.0f && spots.Find(p) >= 0 ? dark : body;
               },
               body, body, body, dark});
  // Eyes up on top of the head, as a frog's are: too high for the blink, so they ride on the head.
  for (float side : {-1.0f, 1.0f}) {
    // White, pupil and shine are all placed from this one point, so moving the bump moves the
    // whole eye.
    const Vec3 bump(side * 0.15f, 0.28f, 0.14f);
    look.Add(R::Head, Ball(), At(bump, Vec3(0.0f), Vec3(0.21f)), body);
    look.Add(R::Head, Ball(), At(bump + Vec3(0.0f, 0.015f, 0.05f), Vec3(0.0f), Vec3(0.14f, 0.15f, 0.1f)),
             kWhite);
    look.Add(R::Head, Ball(),
             At(bump + Vec3(-side * 0.005f, 0.01f, 0.1f), Vec3(0.0f), Vec3(0.08f, 0.1f, 0.04f)), kInk);
    look.Add(R::Head, SmallBall(), At(bump + Vec3(side * 0.015f, 0.035f, 0.12f), Vec3(0.0f), Vec3(0.025f)),
             kWhite);
  }
  return Design("Ribbit", "common_ribbit", Skin::Type::Common, look);
}

SkinDesign Waddles(int levels) {
  const Vec4 body = Color::FromHex(0x3E4A6BFF).ToVec4(), white = Color::FromHex(0xFFFFFFFF).ToVec4(),
             orange = Color::FromHex(0xFFA03CFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 const Vec3 q = HeadSpace(p);
                 // A white face round both eyes, joined to a white belly.
                 for (float side : {-1.0f, 1.0f}) {
                   // Two circles of radius 0.15 with centres 0.22 apart overlap in the middle, so
                   // they read as one white mask. The eyes, at a spread of 0.115, sit close to
                   // those centres.
                   if (q.z > 0.0f && glm::length(Vec2(q.x - side * 0.11f, q.y - 0.02f)) < 0.15f) return white;
                 }
                 if (FrontOval(p, 0.3f, 0.25f, 0.29f)) return white;
                 if (Cheek(p)) return kBlush;
                 return body;
               },
               body, body, body, orange, SkinLook::Matte(), SkinLook::Matte(), 1.25f});
  AddEyes(look, EyeStyle::Dots, kInk, 0.115f);
  // Turned 90 degrees so that the cone points forwards; the uneven scale makes the beak wide and
  // flat.
  look.Add(R::Head, *Primitives::Cone(0.06f, 0.12f, 16),
           At(Vec3(0.0f, -0.04f, 0.39f), Vec3(90.0f, 0.0f, 0.0f), Vec3(1.3f, 1.0f, 0.7f)), orange);
  return Design("Waddles", "common_waddles", Skin::Type::Common, look);
}

SkinDesign Splash(int levels) {
  const Vec4 body = Color::FromHex(0x4FD3C4FF).ToVec4(), foam = Color::FromHex(0xFFFFFFFF).ToVec4(),
             yellow = Color::FromHex(0xFFD84DFF).ToVec4(), strap = Color::FromHex(0x2E3A59FF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 // Six full waves round the body, moving the waterline between 0.17 and 0.23. A
                 // whole number is needed for the line to meet itself at the back.
                 const float wave = 0.2f + 0.03f * std::sin(Around(p) * kPi / 180.0f * 6.0f);
                 // A foam band 0.07 thick along the waterline, tested before the two water colours
                 // it separates.
                 if (std::abs(p.y - wave) < 0.035f) return foam;
                 if (Cheek(p)) return kBlush;
                 return p.y < wave ? Color::FromHex(0x35B5AAFF).ToVec4() : body;
               },
               body, body, body, yellow, SkinLook::Matte(), SkinLook::Matte(), 1.45f});
  AddEyes(look, EyeStyle::Round);
  look.Add(R::Head, *Primitives::Torus(0.369f, 0.018f, 40, 8), At(Vec3(0.0f, 0.05f, 0.0f)), strap);
  for (float side : {-1.0f, 1.0f}) {
    const EyeSpot e = EyeAt(side);
    // The goggles hang on the Head bone so that a blink does not squash them, which means
    // converting the eye's centre from Eyes space to head space.
    const Vec3 c = e.centre + CharacterBody::EyesPosition();
    // The ring's axis is its y axis, so turning that onto the normal lays the ring flat round the
    // eye.
    const Quat ring = FromToRotation(Vec3(0, 1, 0), e.normal);
    look.Add(R::Head, *Primitives::Torus(0.085f, 0.022f, 24, 8), At(c + e.normal * 0.03f, ring), yellow);
    // The lens's front is at 0.035 + 0.025 = 0.06, outside the eye's shine at 0.052, so the whole
    // eye is behind the glass.
    look.Add(R::Head, Ball(), At(c + e.normal * 0.035f, e.facing, Vec3(0.17f, 0.17f, 0.05f)),
             Color::FromHex(0xBFF4FFFF).ToVec4(), SkinLook::Glass(0.35f));
  }
  return Design("Splash", "common_splash", Skin::Type::Common, look);
}

SkinDesign Sprinkles(int levels) {
  const Vec4 body = Color::FromHex(0xFFF0D9FF).ToVec4(), white = Color::FromHex(0xFFFFFFFF).ToVec4();
  const Vec4 colours[] = {Color::FromHex(0xFF6FA5FF).ToVec4(), Color::FromHex(0x6FC8FFFF).ToVec4(),
                          Color::FromHex(0xFFD23FFF).ToVec4(), Color::FromHex(0x7FE08AFF).ToVec4(),
                          Color::FromHex(0xB68CFFFF).ToVec4()};
  const Spots dots(64, 0.04f, 0.76f, 0.028f, 45.0f);
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 if (Cheek(p)) return kBlush;
                 const int i = dots.Find(p);
                 // Neighbouring indices get different colours. The 5 must match the length of the
                 // colours array.
                 return i >= 0 ? colours[i % 5] : body;
               },
               body, white, body, Color::FromHex(0xFF6FA5FF).ToVec4()});
  AddEyes(look, EyeStyle::Round);
  look.Add(R::Head, *Primitives::Cylinder(0.21f, 0.16f, 28), At(Vec3(0.0f, 0.38f, -0.01f)), white);
  // Five puffs 72 degrees apart ring the top of the hat, and a larger one after the loop fills the
  // gap in the middle.
  for (int i = 0; i < 5; ++i) {
    const float a = 72.0f * float(i) * kPi / 180.0f;
    look.Add(
        R::Head, Ball(),
        At(Vec3(0.11f * std::sin(a), 0.5f, 0.11f * std::cos(a) - 0.01f), Vec3(0.0f), Vec3(0.2f, 0.17f, 0.2f)),
        white);
  }
  look.Add(R::Head, Ball(), At(Vec3(0.0f, 0.54f, -0.01f), Vec3(0.0f), Vec3(0.22f, 0.18f, 0.22f)), white);
  return Design("Sprinkles", "common_sprinkles", Skin::Type::Common, look);
}

SkinDesign Ninja(int levels) {
  const Vec4 body = Color::FromHex(0x2B3152FF).ToVec4(), skin = Color::FromHex(0xFFE3C8FF).ToVec4(),
             red = Color::FromHex(0xFF4757FF).ToVec4(), steel = Color::FromHex(0xDDE3F0FF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 const Vec3 q = HeadSpace(p);
                 // The eye slot covers q.y from -0.07 to 0.13 on the front. The belt below it has
                 // no depth test, so it goes right round the body.
                 if (q.z > 0.12f && std::abs(q.y - 0.03f) < 0.1f && std::abs(q.x) < 0.29f) return skin;
                 if (p.y > 0.25f && p.y < 0.31f) return red;
                 return body;
               },
               body, body, body, Color::FromHex(0x1E2238FF).ToVec4()});
  AddEyes(look, EyeStyle::Angry);
  look.Add(R::Head, *Primitives::Torus(0.36f, 0.032f, 44, 10), At(Vec3(0.0f, 0.16f, 0.0f)), red);
  look.Add(R::Head, Ball(), At(Vec3(0.0f, 0.15f, -0.37f), Vec3(0.0f), Vec3(0.09f)), red);
  // The two loose ends of the headband, mirrored by side so that they spread apart below the knot.
  for (float side : {-1.0f, 1.0f}) {
    look.Add(R::Head, *Primitives::RoundedBox(Vec3(0.07f, 0.3f, 0.02f), 0.01f, 2),
             At(Vec3(side * 0.06f, 0.03f, -0.42f), Vec3(-30.0f, side * 18.0f, side * 20.0f)), red);
  }
  // Centred at 0.28, the middle of the belt painted from 0.25 to 0.31, like a buckle.
  look.Add(R::Body, *SkinLook::Star(0.085f, 0.03f, 0.025f, 4),
           FlatOnBean(0.28f, 0.0f, 0.01f, Vec3(1.0f), 20.0f), steel, SkinLook::Glossy());
  return Design("Shadow Ninja", "epic_ninja", Skin::Type::Epic, look);
}

SkinDesign Dino(int levels) {
  const Vec4 body = Color::FromHex(0x3DBE6EFF).ToVec4(), belly = Color::FromHex(0xFFE38AFF).ToVec4(),
             rib = Color::FromHex(0xF2C45EFF).ToVec4(), spike = Color::FromHex(0xFF8A3DFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 // The ribs are tested inside the belly oval, so they cannot run onto the green.
                 if (FrontOval(p, 0.27f, 0.21f, 0.24f))
                   return Stripe(p.y, 0.05f, 0.5f, 0.08f, 0.015f) ? rib : belly;
                 if (Cheek(p)) return kBlush;
                 return body;
               },
               body, body, body, Color::FromHex(0x2E9656FF).ToVec4()});
  AddEyes(look, EyeStyle::Round);
  // One cone serves the head, back and tail spikes; only the scale given to each differs.
  static const MeshPtr cone = Primitives::Cone(0.07f, 0.16f, 14);
  for (float polar : {8.0f, 38.0f, 68.0f}) {
    // The angle is measured from the top of the head towards the back: 8 degrees is almost
    // straight up, and 68 gives a direction of about (0, 0.37, -0.93). The loop after this one
    // carries the row down the body.
    const float a = polar * kPi / 180.0f;
    look.Add(R::Head, *cone, OutOfHead(Vec3(0.0f, std::cos(a), -std::sin(a)), 0.05f, Vec3(1.0f, 1.0f, 0.45f)),
             spike);
  }
  for (float y : {0.4f, 0.26f, 0.13f}) {
    look.Add(R::Body, *cone, OutOfBean(y, 180.0f, 0.05f, Vec3(0.9f, 0.9f, 0.45f)), spike);
  }
  look.Add(R::Tail, *Primitives::Cone(0.14f, 0.42f, 20), At(Vec3(0.0f, -0.02f, -0.16f), Vec3(-100.0f, 0, 0)),
           body);
  look.Add(R::Tail, *cone, At(Vec3(0.0f, 0.1f, -0.14f), Vec3(-10.0f, 0, 0), Vec3(0.7f, 0.7f, 0.35f)), spike);
  look.Add(R::Tail, *cone, At(Vec3(0.0f, 0.06f, -0.27f), Vec3(-15.0f, 0, 0), Vec3(0.5f, 0.5f, 0.3f)), spike);
  return Design("Dino", "epic_dino", Skin::Type::Epic, look);
}

SkinDesign Comet(int levels) {
  const Vec4 top = Color::FromHex(0x5B4BD6FF).ToVec4(), bottom = Color::FromHex(0x241F6BFF).ToVec4(),
             twinkle = Color::FromHex(0xE8E4FFFF).ToVec4(), gold = Color::FromHex(0xFFE066FF).ToVec4(),
             trail = Color::FromHex(0x7FE8FFFF).ToVec4();
  const Spots stars(90, 0.03f, 0.82f, 0.013f, 5.0f);
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 // Stars come first so that neither the gradient nor the nebula covers them.
                 if (stars.Find(p) >= 0) return twinkle;
                 const float t = Clamp01(p.y / CharacterBody::kBodyLength);
                 // A nebula swirl winding round the body.
                 const float swirl = std::sin(Around(p) * kPi / 180.0f * 2.0f + p.y * 14.0f);
                 Vec4 c = glm::mix(bottom, top, t);
                 // Only the crests above 0.75 are tinted, and by 45 percent, so the gradient still
                 // shows through.
                 if (swirl > 0.75f) c = glm::mix(c, Color::FromHex(0xB07CFFFF).ToVec4(), 0.45f);
                 return c;
               },
               top, gold, bottom, gold, SkinLook::Matte(), SkinLook::Matte()});
  AddEyes(look, EyeStyle::Glow, Color::FromHex(0xC9F6FFFF).ToVec4());
  // The pointer is kept in a variable because the reference to the mesh is used until the last
  // star at the end of the function.
  const MeshPtr starMesh = SkinLook::Star(0.085f, 0.035f, 0.025f, 5);
  const Mesh& star = *starMesh;
  const Material glow = SkinLook::Glow(gold, 0.7f);
  look.Add(R::Body, star, FlatOnBean(0.3f, 28.0f, 0.012f, Vec3(1.0f), 10.0f), gold, glow);
  look.Add(R::Body, star, FlatOnBean(0.16f, -40.0f, 0.012f, Vec3(0.7f), -15.0f), gold, glow);
  look.Add(R::Body, star, FlatOnBean(0.4f, 150.0f, 0.012f, Vec3(0.9f)), gold, glow);
  look.Add(R::Body, star, FlatOnBean(0.22f, -130.0f, 0.012f, Vec3(0.8f), 30.0f), gold, glow);
  look.Add(R::Head, *Primitives::Torus(0.2f, 0.028f, 36, 10),
           At(Vec3(0.0f, 0.53f, -0.03f), Vec3(-12.0f, 0, 0)), gold, glow);
  const Material trailGlow = SkinLook::Glow(trail, 0.8f);
  look.Add(R::Tail, Ball(), At(Vec3(0.0f, 0.02f, -0.05f), Vec3(0.0f), Vec3(0.2f)), trail, trailGlow);
  look.Add(R::Tail, *Primitives::Cone(0.1f, 0.5f, 18), At(Vec3(0.0f, 0.12f, -0.27f), Vec3(-65.0f, 0, 0)),
           trail, trailGlow);
  look.Add(R::Tail, star, At(Vec3(0.0f, 0.3f, -0.5f), Vec3(0.0f, 90.0f, 0.0f), Vec3(0.8f)), gold, glow);
  return Design("Comet", "legendary_comet", Skin::Type::Legendary, look);
}

SkinDesign Royal(int levels) {
  const Vec4 gold = Color::FromHex(0xF2B01EFF).ToVec4(), sash = Color::FromHex(0xE8334AFF).ToVec4(),
             cape = Color::FromHex(0x7B3FE4FF).ToVec4(), fur = Color::FromHex(0xFFFFFFFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 // A diagonal band on the front along y = 0.3 + 0.85x, 0.09 high. At x = 0.1 its
                 // centre is 0.385, so it covers 0.34 to 0.43. The limit at 0.5 stops it below the
                 // face.
                 if (p.z > 0.0f && std::abs((p.y - 0.3f) - 0.85f * p.x) < 0.045f && p.y < 0.5f) return sash;
                 if (Cheek(p)) return Color::FromHex(0xFF9A7AFF).ToVec4();
                 return gold;
               },
               gold, fur, gold, cape, SkinLook::Glossy(), SkinLook::Glossy()});
  AddEyes(look, EyeStyle::Round);
  // A shell faces the front when it is not turned, as Robo's visor does; the half turn puts the
  // cape on the back, with its opening in front.
  look.Add(R::Body, *SkinLook::Shell(0.47f, 0.33f, 0.62f, 160.0f, 0.025f, 28),
           At(Vec3(0.0f, 0.35f, 0.0f), Vec3(0, 180.0f, 0)), cape);
  look.Add(R::Body, *SkinLook::Shell(0.33f, 0.31f, 0.06f, 170.0f, 0.05f, 28),
           At(Vec3(0.0f, 0.66f, 0.0f), Vec3(0, 180.0f, 0)), fur);
  // A tall crown standing on an ermine band.
  const Material shine = SkinLook::Glossy();
  look.Add(R::Head, *Primitives::Torus(0.215f, 0.045f, 36, 10), At(Vec3(0.0f, 0.3f, 0.0f)), fur);
  look.Add(R::Head, *SkinLook::Shell(0.22f, 0.24f, 0.13f, 359.0f, 0.025f, 36), At(Vec3(0.0f, 0.39f, 0.0f)),
           gold, shine);
  // Six points 60 degrees apart, each with a small ball 0.07 above the centre of its cone.
  for (int i = 0; i < 6; ++i) {
    const float a = 60.0f * float(i) * kPi / 180.0f;
    const Vec3 at(0.235f * std::sin(a), 0.5f, 0.235f * std::cos(a));
    look.Add(R::Head, *Primitives::Cone(0.05f, 0.12f, 12), At(at, Vec3(0.0f), Vec3(1.0f, 1.0f, 0.6f)), gold,
             shine);
    look.Add(R::Head, SmallBall(), At(at + Vec3(0, 0.07f, 0), Vec3(0.0f), Vec3(0.04f)), gold, shine);
  }
  look.Add(R::Head, Ball(), At(Vec3(0.0f, 0.39f, 0.25f), Vec3(0.0f), Vec3(0.08f, 0.08f, 0.04f)),
           Color::FromHex(0xFF2E63FF).ToVec4(), SkinLook::Glow(Color::FromHex(0xFF2E63FF).ToVec4(), 0.7f));
  for (float side : {-1.0f, 1.0f}) {
    // The same 55 degrees place the gem on the band and turn it, so its thin side faces outwards.
    const float a = side * 55.0f * kPi / 180.0f;
    look.Add(R::Head, Ball(),
             At(Vec3(0.25f * std::sin(a), 0.39f, 0.25f * std::cos(a)), Vec3(0.0f, side * 55.0f, 0),
                Vec3(0.055f, 0.055f, 0.03f)),
             Color::FromHex(0x3ED1FFFF).ToVec4(), SkinLook::Glow(Color::FromHex(0x3ED1FFFF).ToVec4(), 0.7f));
  }
  return Design("Royal", "legendary_royal", Skin::Type::Legendary, look);
}

SkinDesign Robo(int levels) {
  const Vec4 steel = Color::FromHex(0xC9D3E0FF).ToVec4(), seam = Color::FromHex(0x7D8799FF).ToVec4(),
             panel = Color::FromHex(0x9AA6B8FF).ToVec4(), dark = Color::FromHex(0x5E687CFF).ToVec4(),
             cyan = Color::FromHex(0x5CF2FFFF).ToVec4(), red = Color::FromHex(0xFF4D6DFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 // The seams have no depth test and circle the body at 0.2 and 0.44. The panel
                 // lies between them from 0.22 to 0.42, leaving thin strips of steel on both
                 // sides.
                 if (std::abs(p.y - 0.2f) < 0.012f || std::abs(p.y - 0.44f) < 0.012f) return seam;
                 if (p.z > 0.0f && std::abs(p.x) < 0.15f && p.y > 0.22f && p.y < 0.42f) return panel;
                 return steel;
               },
               steel, dark, steel, dark, SkinLook::Glossy(), SkinLook::Glossy()});
  // One glowing visor in place of eyes; on the Eyes bone, so it flickers shut when the robot blinks.
  look.Add(R::Eyes, *SkinLook::Shell(0.37f, 0.37f, 0.1f, 110.0f, 0.03f, 28), At(Vec3(0.0f)), cyan,
           SkinLook::Glow(cyan, 0.8f));
  look.Add(R::Head, *Primitives::Cylinder(0.016f, 0.18f, 10), At(Vec3(0.0f, 0.43f, 0.0f)), dark,
           SkinLook::Glossy());
  look.Add(R::Head, Ball(), At(Vec3(0.0f, 0.53f, 0.0f), Vec3(0.0f), Vec3(0.09f)), red,
           SkinLook::Glow(red, 0.8f));
  // The cylinders are laid along x. The dark one's outer face is at 0.35 + 0.035 = 0.385 and the
  // lit one's at 0.39 + 0.01 = 0.40, so the light stands proud.
  for (float side : {-1.0f, 1.0f}) {
    look.Add(R::Head, *Primitives::Cylinder(0.07f, 0.07f, 20),
             At(Vec3(side * 0.35f, 0.0f, 0.0f), Vec3(0, 0, 90.0f)), dark, SkinLook::Glossy());
    look.Add(R::Head, *Primitives::Cylinder(0.04f, 0.02f, 16),
             At(Vec3(side * 0.39f, 0.0f, 0.0f), Vec3(0, 0, 90.0f)), cyan, SkinLook::Glow(cyan, 0.8f));
  }
  look.Add(R::Body, Ball(), FlatOnBean(0.33f, 0.0f, 0.005f, Vec3(0.09f, 0.09f, 0.03f)), cyan,
           SkinLook::Glow(cyan, 0.8f));
  return Design("Robo", "legendary_robo", Skin::Type::Legendary, look);
}

SkinDesign Dragon(int levels) {
  const Vec4 body = Color::FromHex(0xD7263DFF).ToVec4(), belly = Color::FromHex(0xFFB547FF).ToVec4(),
             rib = Color::FromHex(0xE8923AFF).ToVec4(), horn = Color::FromHex(0xFFF3D6FF).ToVec4(),
             wing = Color::FromHex(0xFFB547FF).ToVec4(), flame = Color::FromHex(0xFF9A1FFF).ToVec4();
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 // There is no cheek test in this painter, so the dragon has no blush.
                 if (FrontOval(p, 0.26f, 0.2f, 0.24f))
                   return Stripe(p.y, 0.04f, 0.5f, 0.07f, 0.014f) ? rib : belly;
                 return body;
               },
               body, body, body, Color::FromHex(0x8A1426FF).ToVec4()});
  AddEyes(look, EyeStyle::Glow, Color::FromHex(0xFFD23FFF).ToVec4());
  for (float side : {-1.0f, 1.0f}) {
    look.Add(R::Head, *Primitives::Cone(0.055f, 0.22f, 14),
             At(Vec3(side * 0.16f, 0.36f, -0.06f), Vec3(-30.0f, 0.0f, -side * 22.0f)), horn,
             SkinLook::Glossy());
    // Wings spread out sideways from the back, wide enough to show from the front.
    const Vec3 wingAt(side * 0.4f, 0.64f, -0.3f);
    // Kept in a variable because the wing and the strut along it have to turn together.
    const Vec3 wingTurn(0.0f, side * 30.0f, side * 28.0f);
    look.Add(R::Body, Ball(), At(wingAt, wingTurn, Vec3(0.5f, 0.32f, 0.03f)), wing);
    // The strut gets a further 90 degrees about z to lie along the wing's width. Its offset of
    // 0.13 is turned with the wing, which keeps it just inside the upper edge at 0.16.
    look.Add(R::Body, *Primitives::Capsule(0.022f, 0.5f, 8, 2),
             At(wingAt + Quat(Euler(wingTurn)) * Vec3(0.0f, 0.13f, 0.0f), wingTurn + Vec3(0.0f, 0.0f, 90.0f)),
             Color::FromHex(0x8A1426FF).ToVec4());
  }
  static const MeshPtr spike = Primitives::Cone(0.05f, 0.11f, 12);
  for (float y : {0.48f, 0.34f, 0.2f})
    look.Add(R::Body, *spike, OutOfBean(y, 180.0f, 0.035f, Vec3(1, 1, 0.5f)), belly);
  look.Add(R::Tail, *Primitives::Cone(0.13f, 0.45f, 20), At(Vec3(0.0f, 0.02f, -0.18f), Vec3(-96.0f, 0, 0)),
           body);
  // The flame is a glowing cone and ball at the far end of the tail, sharing one material.
  const Material fire = SkinLook::Glow(flame, 0.9f);
  look.Add(R::Tail, *Primitives::Cone(0.085f, 0.2f, 14), At(Vec3(0.0f, 0.08f, -0.42f), Vec3(-40.0f, 0, 0)),
           flame, fire);
  look.Add(R::Tail, Ball(), At(Vec3(0.0f, 0.03f, -0.37f), Vec3(0.0f), Vec3(0.13f)), flame, fire);
  return Design("Dragon", "legendary_dragon", Skin::Type::Legendary, look);
}

SkinDesign Unicorn(int levels) {
  const Vec4 pearl = Color::FromHex(0xFFF7FCFF).ToVec4(), blush = Color::FromHex(0xF3D4FFFF).ToVec4(),
             gold = Color::FromHex(0xFFD66BFF).ToVec4(), hoof = Color::FromHex(0xB9A2FFFF).ToVec4();
  const Vec4 rainbow[] = {Color::FromHex(0xFF6B8BFF).ToVec4(), Color::FromHex(0xFFB36BFF).ToVec4(),
                          Color::FromHex(0xFFE66BFF).ToVec4(), Color::FromHex(0x7BE38FFF).ToVec4(),
                          Color::FromHex(0x6BC5FFFF).ToVec4(), Color::FromHex(0xB38BFFFF).ToVec4()};
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 if (Cheek(p)) return kBlush;
                 // The tint is full at the bottom and gone from y = 0.5 upwards. Squaring keeps it
                 // low: at y = 0.25, t is 0.5 and only a quarter of the tint is mixed in.
                 const float t = Clamp01(1.0f - p.y / 0.5f);
                 return glm::mix(pearl, blush, t * t);
               },
               pearl, pearl, pearl, hoof, SkinLook::Glossy(), SkinLook::Glossy()});
  AddEyes(look, EyeStyle::Lashes, Color::FromHex(0x6A3FA0FF).ToVec4());
  look.Add(R::Head, *Primitives::Cone(0.06f, 0.27f, 18), At(Vec3(0.0f, 0.42f, 0.16f), Vec3(28.0f, 0, 0)),
           gold, SkinLook::Glow(gold, 0.55f));
  // Uses the horn's 28 degree tilt, so the ring sits square round it.
  look.Add(R::Head, *Primitives::Torus(0.05f, 0.014f, 16, 6), At(Vec3(0.0f, 0.36f, 0.13f), Vec3(28.0f, 0, 0)),
           gold, SkinLook::Glossy());
  for (int i = 0; i < 6; ++i) {
    // The mane runs over the head from 6 degrees in front of the top to 104 degrees down the back,
    // in steps of 22. Six balls use the six colours in order and shrink from 0.17 to 0.13.
    const float polar = (-6.0f + 22.0f * float(i)) * kPi / 180.0f;
    look.Add(R::Head, Ball(),
             At(CharacterBody::OnHead(Vec3(0.0f, std::cos(polar), -std::sin(polar)), 0.02f), Vec3(0.0f),
                Vec3(0.17f - 0.008f * float(i))),
             rainbow[i]);
  }
  // A forelock swept to one side of the horn.
  for (int i = 0; i < 3; ++i) {
    // Stepping by two picks colours 0, 2 and 4 for the three balls.
    look.Add(R::Head, Ball(),
             At(CharacterBody::OnHead(Vec3(0.18f + 0.16f * float(i), 0.85f - 0.12f * float(i), 0.45f), 0.01f),
                Vec3(0.0f), Vec3(0.14f - 0.015f * float(i))),
             rainbow[(i * 2) % 6]);
  }
  // Each ball is lower, further back and smaller than the one before, from 0.15 down to 0.102.
  // Five balls leave the last colour unused here.
  for (int i = 0; i < 5; ++i) {
    look.Add(R::Tail, Ball(),
             At(Vec3(0.0f, 0.02f - 0.045f * float(i), -0.02f - 0.07f * float(i)), Vec3(0.0f),
                Vec3(0.15f - 0.012f * float(i))),
             rainbow[i]);
  }
  return Design("Unicorn", "legendary_unicorn", Skin::Type::Legendary, look);
}

SkinDesign Astro(int levels) {
  const Vec4 suit = Color::FromHex(0xF4F6FAFF).ToVec4(), orange = Color::FromHex(0xFF8C42FF).ToVec4(),
             panel = Color::FromHex(0x3C4A66FF).ToVec4(), boot = Color::FromHex(0x5D6B86FF).ToVec4();
  const Vec4 lights[] = {Color::FromHex(0xFF5E6CFF).ToVec4(), Color::FromHex(0x6CFF9AFF).ToVec4(),
                         Color::FromHex(0xFFE066FF).ToVec4()};
  SkinLook look(levels);
  Dress(look, {[=](const Vec3& p, const Vec3&) {
                 if (p.y > 0.2f && p.y < 0.26f) return orange;
                 if (p.z > 0.0f && std::abs(p.x) < 0.13f && p.y > 0.28f && p.y < 0.42f) {
                   for (int i = 0; i < 3; ++i) {
                     // The lights are centred at x = -0.07, 0 and 0.07, each 0.05 across, and are
                     // tested before the panel colour so they show on it.
                     if (glm::length(Vec2(p.x - 0.07f * float(i - 1), p.y - 0.35f)) < 0.025f)
                       return lights[i];
                   }
                   return panel;
                 }
                 if (Cheek(p)) return kBlush;
                 return suit;
               },
               suit, orange, suit, boot});
  AddEyes(look, EyeStyle::Round);
  // A glass ball of radius 0.42 round the whole head; the eyes are seen through it.
  look.Add(R::Head, Ball(), At(Vec3(0.0f, 0.02f, 0.0f), Vec3(0.0f), Vec3(0.84f)),
           Color::FromHex(0xCFEFFFFF).ToVec4(), SkinLook::Glass(0.3f));
  look.Add(R::Head, *Primitives::Torus(0.365f, 0.04f, 44, 10), At(Vec3(0.0f, -0.13f, 0.0f)),
           Color::FromHex(0xB8C2D6FF).ToVec4(), SkinLook::Glossy());
  // The pack is 0.18 deep around z = -0.38, so its back is at -0.47. The two small lights are
  // centred on that face and stand half out of it.
  look.Add(R::Body, *Primitives::RoundedBox(Vec3(0.42f, 0.44f, 0.18f), 0.06f, 3),
           At(Vec3(0.0f, 0.42f, -0.38f)), suit);
  // The rod ends at 0.72 + 0.1 = 0.82, where the ball at 0.83 caps it.
  look.Add(R::Body, *Primitives::Cylinder(0.012f, 0.2f, 8), At(Vec3(0.14f, 0.72f, -0.4f)), boot);
  look.Add(R::Body, SmallBall(), At(Vec3(0.14f, 0.83f, -0.4f), Vec3(0.0f), Vec3(0.045f)), lights[0],
           SkinLook::Glow(lights[0], 0.8f));
  for (int i = 0; i < 2; ++i) {
    look.Add(R::Body, SmallBall(),
             At(Vec3(-0.08f + 0.16f * float(i), 0.55f, -0.47f), Vec3(0.0f), Vec3(0.05f)), lights[1 + i],
             SkinLook::Glow(lights[1 + i], 0.8f));
  }
  return Design("Astro", "legendary_astro", Skin::Type::Legendary, look);
}

}  // namespace

std::vector<SkinDesign> BuildSkinCatalogue(int levels) {
  std::vector<SkinDesign> all;
  // The order here is the order of the catalogue and so decides the numbers that
  // SkinCatalogueIndex() returns. A new skin function must take the level count and return a
  // SkinDesign like the others, and takes effect once it is listed here.
  for (auto make : {Sunny,  Minty,     Bubblegum, Skipper, Foxy,  Bunny, Teddy, Berry,  Ribbit,  Waddles,
                    Splash, Sprinkles, Ninja,     Dino,    Comet, Royal, Robo,  Dragon, Unicorn, Astro}) {
    all.push_back(make(levels));
  }
  // Pieces of equal shape (limbs, most faces) become one mesh across skins and sides, drawn together.
  MeshPool pool;
  // Runs after all the skins are made, with one pool for the lot, so that a shape in one skin can
  // be matched with the same shape in another.
  for (SkinDesign& d : all) {
    for (SkinPiece& p : d.pieces) p.mesh = pool.Share(p.mesh);
  }
  return all;
}

namespace {

// Built once, by whichever caller comes first; the levels are that caller's.
const std::vector<SkinDesign>& BuiltCatalogue(int levels) {
  // The language runs this initialiser once, and threads arriving meanwhile wait for it. The
  // levels of later calls are ignored.
  static const std::vector<SkinDesign> catalogue = BuildSkinCatalogue(levels);
  return catalogue;
}

}  // namespace

const std::vector<SkinDesign>& SkinCatalogue() {
  // A run with no window never draws a coarser level: building them would only cost time and memory.
  return BuiltCatalogue(Renderer::Current().Headless() ? 1 : SkinLook::kLevels);
}

// Takes the choice as an argument instead of asking the Renderer, so it can be called without one.
// Called after the catalogue exists, it does nothing, even with a different value.
void BuildSkinCatalogueAhead(bool drawn) {
  BuiltCatalogue(drawn ? SkinLook::kLevels : 1);
}

// Compares ids exactly and returns the position in the catalogue, or -1 when none matches, so
// check the result before indexing with it. The first call may have to build the whole catalogue.
int SkinCatalogueIndex(const std::string& id) {
  const auto& all = SkinCatalogue();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace romp
