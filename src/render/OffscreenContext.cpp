/*
 * Sets up OpenGL ES 3 without a window and reads back what is drawn. Create opens an EGL display,
 * makes a context current and then has MakeTargets build two framebuffers: a multisampled one for
 * drawing and a plain one for reading. Each handle moves into the object as the steps succeed, so
 * a failure can simply return and leave the destructor to release what exists. After Create the
 * drawing framebuffer is bound, and ReadPixels binds it again when done.
 */
#include "render/OffscreenContext.h"

#include "render/GlApi.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <algorithm>
#include <cstring>

namespace tintrove {

namespace {

constexpr const char* Hint = " (install Mesa: libegl-mesa0 libgl1-mesa-dri, or run make deps)";

// The display returned is already initialised, and the caller has to terminate it. The surfaceless
// platform is tried first because it needs no window system; the default display is the fallback.
EGLDisplay OpenDisplay() {
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Asked without a display, this lists the client extensions. An EGL that doesn't support the
    // question answers null, so the result is checked before it is searched.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (getPlatformDisplay != nullptr && extensions != nullptr &&
        std::strstr(extensions, "EGL_MESA_platform_surfaceless") != nullptr) {
        EGLDisplay display =
            getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
            return display;
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
        return display;
    }
    return EGL_NO_DISPLAY;
}

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int32_t width, int32_t height,
                                                           std::string& error, int32_t samples) {
    // Checked before any EGL call, so a bad size costs nothing and leaves nothing to release.
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        error = "offscreen size must be from 1x1 to 8192x8192";
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    context->Width = width;
    context->Height = height;
    context->Samples = std::clamp(samples, 0, 16);
    EGLDisplay display = OpenDisplay();
    if (display == EGL_NO_DISPLAY) {
        error = std::string("no EGL display for offscreen OpenGL ES") + Hint;
        return nullptr;
    }
    // Stored at once, so that each return below also terminates the display.
    context->Display = display;
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        error = std::string("EGL has no OpenGL ES") + Hint;
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Finding no config isn't the end: the context is then asked for without one, which some
    // drivers allow. Only the pbuffer fallback further down needs a config.
    if (eglChooseConfig(display, configAttributes, &config, 1, &configs) != EGL_TRUE) {
        configs = 0;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    EGLContext glContext = eglCreateContext(display, configs > 0 ? config : nullptr, EGL_NO_CONTEXT,
                                            contextAttributes);
    if (glContext == EGL_NO_CONTEXT) {
        error = std::string("no OpenGL ES 3.0 context") + Hint;
        return nullptr;
    }
    // Stored before it is made current, so the destructor destroys it even if that step fails.
    context->Context = glContext;
    EGLSurface surface = EGL_NO_SURFACE;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, glContext) != EGL_TRUE) {
        // Displays without surfaceless contexts need a small pbuffer to be current.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = configs > 0 ? eglCreatePbufferSurface(display, config, pbufferAttributes)
                              : EGL_NO_SURFACE;
        if (surface == EGL_NO_SURFACE ||
            eglMakeCurrent(display, surface, surface, glContext) != EGL_TRUE) {
            error = std::string("cannot make the OpenGL ES context current") + Hint;
            return nullptr;
        }
    }
    context->Surface = surface;
    // Makes GL calls, so it can run only now that the context is current.
    if (!context->MakeTargets(error)) {
        return nullptr;
    }
    return context;
}

bool OffscreenContext::MakeTargets(std::string& error) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for more samples than the driver has is a GL error, so the wish is cut to its limit:
    // 16 becomes 4 where 4 is the most. Zero gives storage without multisampling.
    const GLsizei samples = std::min<GLint>(Samples, maxSamples);
    glGenRenderbuffers(3, Renderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, Renderbuffers[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, Width, Height);
    glBindRenderbuffer(GL_RENDERBUFFER, Renderbuffers[1]);
    // Depth must have the same sample count as the colour buffer, or the framebuffer is
    // incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, Width, Height);
    glBindRenderbuffer(GL_RENDERBUFFER, Renderbuffers[2]);
    // Has a single sample per pixel because glReadPixels can't read a multisampled framebuffer;
    // ReadPixels copies into this one first.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width, Height);

    glGenFramebuffers(1, &DrawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              Renderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              Renderbuffers[1]);
    const bool drawOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &ResolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, ResolveFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              Renderbuffers[2]);
    const bool resolveOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Both framebuffers have been made by now, so the destructor deletes them after a failure here
    // as well.
    if (!drawOk || !resolveOk) {
        error = "the OpenGL ES driver cannot make a " + std::to_string(Width) + "x" +
                std::to_string(Height) + " framebuffer";
        return false;
    }
    Bind();
    return true;
}

OffscreenContext::~OffscreenContext() {
    if (Context != nullptr) {
        // The GL objects go while the context still exists. Both framebuffers and the
        // renderbuffers are made in one run of MakeTargets, so the first name stands for them all.
        if (DrawFramebuffer != 0) {
            glDeleteFramebuffers(1, &DrawFramebuffer);
            glDeleteFramebuffers(1, &ResolveFramebuffer);
            glDeleteRenderbuffers(3, Renderbuffers);
        }
        // A context that is still current isn't really destroyed until it is released, so it is
        // released first.
        eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(Display, Context);
    }
    if (Surface != nullptr) {
        eglDestroySurface(Display, Surface);
    }
    if (Display != nullptr) {
        // Comes last, since the context and the surface belong to the display.
        eglTerminate(Display);
    }
}

void OffscreenContext::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, DrawFramebuffer);
    glViewport(0, 0, Width, Height);
}

PixelImage OffscreenContext::ReadPixels() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, DrawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, ResolveFramebuffer);
    // The copy averages the samples of each pixel into one. With a multisampled source, both
    // rectangles must have the same size.
    glBlitFramebuffer(0, 0, Width, Height, 0, 0, Width, Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The blit left the multisampled framebuffer bound for reading, so the read is pointed at the
    // resolved copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, ResolveFramebuffer);
    PixelImage image(Width, Height);
    std::vector<uint8_t> rows(image.Pixels.size());
    // Rows are packed without padding, which the stride below counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom-up; images are stored top row first.
    const size_t stride = static_cast<size_t>(Width) * 4;
    // With a height of 3, image row 0 comes from GL row 2 and image row 2 from GL row 0.
    for (int32_t y = 0; y < Height; ++y) {
        std::memcpy(image.Pixels.data() + static_cast<size_t>(y) * stride,
                    rows.data() + static_cast<size_t>(Height - 1 - y) * stride, stride);
    }
    for (size_t i = 3; i < image.Pixels.size(); i += 4) {
        image.Pixels[i] = 255; // a screenshot is opaque whatever blending left in alpha
    }
    // Points drawing back at the multisampled framebuffer, so a caller can go on with the next
    // frame.
    Bind();
    return image;
}

} // namespace tintrove
