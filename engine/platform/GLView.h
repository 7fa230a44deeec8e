#pragma once
// The view's rendering-context request. The attributes only matter when the
// window is backed by a GL renderer; they are handed to SDL before the window
// is created.

#include "engine/platform/GLContextAttrs.h"

namespace engine {

class GLView {
public:
    /// Stores the attributes the next window will ask for.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    /// Passes the stored attributes to SDL_GL_SetAttribute (call before creating the window).
    static void applyToSdl();

private:
    static GLContextAttrs& stored();
};

} // namespace engine
