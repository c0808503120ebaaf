#pragma once
// The palette's icons: one small picture per kit piece, painted in code.
#include <memory>
#include <string_view>

namespace romp {

struct Sprite;

namespace EditorIcons {
// The icon of a palette piece; a plain square for a type it does not know.
std::shared_ptr<Sprite> Find(std::string_view piece);
}  // namespace EditorIcons

}  // namespace romp
