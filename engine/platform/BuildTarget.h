#pragma once
// What the program was built for: the desktop or the browser (WebAssembly and WebGL 2). The few engine
// places that differ read this one constant; the game never does.
namespace romp {

#ifdef __EMSCRIPTEN__
inline constexpr bool kWebBuild = true;
#else
inline constexpr bool kWebBuild = false;
#endif

}  // namespace romp
