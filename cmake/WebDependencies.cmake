# The browser build's libraries: SDL2 and Box2D built for WebAssembly into the cache
# prefix (tools/web/build-deps.sh), found there through CMAKE_FIND_ROOT_PATH, and WebGL 2
# standing in for GLES 3, which Emscripten links by itself. The engine names the desktop
# targets; here they stand for their web counterparts (SDL's own package file makes
# SDL2::SDL2 the static library when that is all there is).
find_package(SDL2 REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2-static)
  message(FATAL_ERROR "the SDL2 found (${SDL2_DIR}) is not the static WebAssembly build; run ./run web")
endif()
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
