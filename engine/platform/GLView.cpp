/*
 * Keeps one process-wide set of GL context attributes and passes it to SDL on request. Storing
 * attributes does not touch SDL: they take effect only through applyToSdl().
 */
#include "engine/platform/GLView.h"

#include "common/Log.h"

#include <SDL.h>

namespace engine {

GLContextAttrs& GLView::stored() {
    // A local static is built on first use, so callers running during static initialisation still
    // find the defaults.
    static GLContextAttrs attrs;
    return attrs;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    stored() = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return stored();
}

void GLView::applyToSdl() {
    const GLContextAttrs& attrs = stored();
    const struct {
        SDL_GLattr attribute;
        int value;
    } requests[] = {
        {SDL_GL_RED_SIZE, attrs.red},
        {SDL_GL_GREEN_SIZE, attrs.green},
        {SDL_GL_BLUE_SIZE, attrs.blue},
        {SDL_GL_ALPHA_SIZE, attrs.alpha},
        {SDL_GL_DEPTH_SIZE, attrs.depth},
        {SDL_GL_STENCIL_SIZE, attrs.stencil},
        {SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0},
        {SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount},
    };
    // A refused attribute is logged and the rest are still requested. With multisamplingCount 4
    // the last two requests are 1 and 4; with 0 both are 0.
    for (const auto& request : requests) {
        if (SDL_GL_SetAttribute(request.attribute, request.value) != 0) {
            common::logWarning("window") << "GL context attribute " << request.attribute
                                         << " not accepted: " << SDL_GetError();
        }
    }
}

} // namespace engine
