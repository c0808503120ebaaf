#pragma once
// Collects the meshes that make one skin's look, bone by bone, and merges them into as few pieces as
// the materials allow: every mesh added to the same bone with the same material becomes one object.
// A piece of a few plain colours keeps them in its material's tints, its vertices only saying which
// tint each takes, so equal shapes in other colours (every skin's arms, say) can share one mesh; a
// piece with painted patterns carries its colours in the vertices. Patterns (stripes, spots, belly
// patches) are painted onto a mesh triangle by triangle, so their edges stay crisp as toon shading wants.
//
//   SkinLook look;
//   look.AddPainted(RunnerBone::Body, *SkinLook::Bean(), SkinLook::At(Vec3(0, 0.43f, 0)), paint);
//   look.Add(RunnerBone::Head, *Primitives::Cone(0.2f, 0.4f), SkinLook::At(Vec3(0, 0.4f, 0)), red);
//   std::vector<SkinPiece> pieces = look.Build();
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "game/core/RunnerBone.h"

namespace romp {

// One object of a skin: a merged mesh drawn with one material on one bone of the character.
struct SkinPiece {
  RunnerBone bone = RunnerBone::Body;
  std::string name;  // object name, e.g. "Head Glow"
  MeshPtr mesh;
  Material material;
};

class SkinLook {
 public:
  // Every piece is built at each level of detail of the meshes it is made of.
  static constexpr int kLevels = 4;

  // levels: how many of those to build, from the finest (1 where nothing draws the coarser ones).
  explicit SkinLook(int levels = kLevels) : levels_(levels < 1 ? 1 : (levels > kLevels ? kLevels : levels)) {}

  // Colour of a painted triangle from its centre and normal, both in the bone's space.
  using Painter = std::function<Vec4(const Vec3& position, const Vec3& normal)>;

  // The surfaces skins are made of. Colours live in the vertices, so the materials stay white.
  static Material Matte();
  // Polished: a sharp highlight and a strong rim, for metal and pearl.
  static Material Glossy();
  // Lit from inside: the colour also shines by itself with the given strength (0..1).
  static Material Glow(const Vec4& color, float strength = 0.6f);
  // See-through, casting no shadow (alpha 0..1).
  static Material Glass(float alpha);

  // The placement of a mesh in a bone's space: scaled, then turned by Euler degrees, then moved.
  static Mat4 At(const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f), const Vec3& scale = Vec3(1.0f));
  static Mat4 At(const Vec3& position, const Quat& rotation, const Vec3& scale = Vec3(1.0f));

  // The body's bean with enough rows along its length for painted patterns (Body space, centred).
  static MeshPtr Bean();
  // A cap cut from a sphere of radius r: from its top pole down to polarDegrees, closed flat below.
  static MeshPtr Dome(float radius, float polarDegrees, int segments = 32, int rings = 10);
  // A flat star in the xy plane facing +z: points tips, outer and inner radius, thickness along z.
  static MeshPtr Star(float outer, float inner, float thickness, int points = 5);
  // A curved strip of a cone's side round +z: bottom and top radius, height, arc in degrees, thickness.
  static MeshPtr Shell(float bottomRadius, float topRadius, float height, float arcDegrees, float thickness,
                       int segments = 24);

  // Adds the mesh, placed in the bone's space and tinted, to the bone's piece of that material.
  SkinLook& Add(RunnerBone bone, const Mesh& mesh, const Mat4& placement, const Vec4& color,
                const Material& material = Matte());
  // The same, each triangle coloured by paint at its centre.
  SkinLook& AddPainted(RunnerBone bone, const Mesh& mesh, const Mat4& placement, const Painter& paint,
                       const Material& material = Matte());

  // Whether anything was added to the bone.
  bool Uses(RunnerBone bone) const;
  // One piece per bone and material, in the order they were first added to.
  std::vector<SkinPiece> Build() const;

 private:
  struct Group {
    RunnerBone bone;
    Material material;
    // While the group has no paint and few enough colours, its vertices name tints; after that
    // they carry their colours.
    std::array<MeshBuilder, kLevels> levels;
    std::vector<Vec4> tints;
    bool tinted = true;
  };
  static void StopTinting(Group& g);
  Group& GroupFor(RunnerBone bone, const Material& material);
  static void Paint(MeshBuilder& b, const Mesh& mesh, const Mat4& placement, const Painter& paint);

  int levels_;
  std::vector<Group> groups_;
};

}  // namespace romp
