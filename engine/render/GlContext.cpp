/*
 * Creates the SDL window and its OpenGL context, and tears them down again. Create sets the
 * context attributes, then makes the window, the context and the GlContext that owns both; a step
 * that fails undoes the earlier ones in reverse order and reports through error. The other methods
 * work on that window, and Description also needs the context to be current.
 */
#include "engine/render/GlContext.h"

// epoxy must come before anything that includes GL headers.
#include <epoxy/gl.h>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// GL drivers are loaded and unloaded behind SDL's back; LeakSanitizer then reports the drivers' own
// once-only allocations as leaks it cannot even name. Keeping every module mapped until exit keeps
// those allocations reachable.
int PinModule(dl_phdr_info* info, std::size_t, void*) {
    // The main program is reported with an empty name and cannot be unloaded, so it is skipped.
    if (info->dlpi_name && *info->dlpi_name) {
        // RTLD_NOLOAD loads nothing new; it only lets RTLD_NODELETE be applied to a module already
        // mapped.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    // Zero tells dl_iterate_phdr to go on to the next module.
    return 0;
}
void PinLoadedModules() {
    dl_iterate_phdr(PinModule, nullptr);
}
#else
void PinLoadedModules() {}
#endif

// Must run before the window is created, since SDL picks the window's pixel format from these
// attributes.
void RequestCoreProfile() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

} // namespace

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("the video system cannot start: ") + SDL_GetError();
        return nullptr;
    }
    RequestCoreProfile();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // epoxy encodes the version as ten times the major plus the minor, so 3.3 is 33. It queries
    // the current context, which SDL_GL_CreateContext has just set.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    auto made = std::unique_ptr<GlContext>(new GlContext(window, context));
    made->SetVsync(options.vsync);
    return made;
}

GlContext::~GlContext() {
    // Pinning comes first, while the driver's modules are still mapped.
    PinLoadedModules();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlContext::SetVsync(bool enabled) {
    // Adaptive sync first; some drivers only know the plain kind.
    if (enabled && SDL_GL_SetSwapInterval(-1) == 0) {
        return;
    }
    // Reached when vsync is off or when the driver refused the adaptive interval of -1.
    SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

void GlContext::Swap() {
    SDL_GL_SwapWindow(window_);
}

std::string GlContext::Description() const {
    // glGetString returns null on failure, which must not reach std::string.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
}

} // namespace engine
