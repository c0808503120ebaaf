#pragma once
// Everything a UI mesh is made from, written down value by value: a graphic keeps the key of the mesh
// it last built and builds again only when the key it writes now differs. Values go in as their bytes,
// so two keys are equal only when every value is the same to the bit.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "engine/render/RenderHandles.h"
#include "engine/ui/Color32.h"
#include "engine/ui/UiRect.h"

namespace romp {

class MeshKey {
 public:
  void Clear() { bytes_.clear(); }

  void Add(bool v) { Put(&v, sizeof v); }
  void Add(int v) { Put(&v, sizeof v); }
  void Add(uint32_t v) { Put(&v, sizeof v); }
  void Add(uint64_t v) { Put(&v, sizeof v); }
  void Add(float v) { Put(&v, sizeof v); }
  void Add(const void* v) { Put(&v, sizeof v); }
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(const Vec4& v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
  void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(Color32 c) { Add(c.Packed()); }
  void Add(TextureHandle t) { Add(t.id); }
  void Add(const UiRect& r) { Add(r.min), Add(r.size); }
  void Add(std::string_view s) {
    Add(uint64_t(s.size()));
    Put(s.data(), s.size());
  }
  template <class E>
    requires std::is_enum_v<E>
  void Add(E e) {
    Add(static_cast<int>(e));
  }

  friend bool operator==(const MeshKey& a, const MeshKey& b) { return a.bytes_ == b.bytes_; }

 private:
  // Written every frame for every graphic: appended as they are, with no zeroing first.
  void Put(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<unsigned char> bytes_;
};

}  // namespace romp
