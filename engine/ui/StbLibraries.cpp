// The one place the stb rectangle packer and font rasteriser are compiled; the packer first, so the
// font baker packs glyphs tightly with it.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
