// The one place that includes the OpenGL ES 2 headers. Only the drawing code includes it; nodes and game
// code speak to the GPU through Renderer and Texture2D.
#pragma once

#include <GLES2/gl2.h>
