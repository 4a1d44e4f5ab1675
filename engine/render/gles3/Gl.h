#pragma once
// GLES 3.0 only, so that the same calls and shaders run on WebGL 2.
#include <GLES3/gl3.h>
