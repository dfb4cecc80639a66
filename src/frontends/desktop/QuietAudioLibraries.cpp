// OpenAL Soft reads ALSOFT_LOGLEVEL once, at its first call; ALSA prints
// through one process-wide error handler, which its snd_lib_error_set_handler
// replaces. ALSA is reached through dlopen, as OpenAL Soft itself loads it, so
// the game neither links it nor needs it installed.
#include "frontends/desktop/QuietAudioLibraries.h"

#include <cstdlib>
#include <dlfcn.h>

namespace tintrove {

namespace {

// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void SayNothing(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                const char* /*fmt*/, ...) {}

} // namespace

void QuietAudioLibraries() {
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) {
        return;
    }
    ::setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Kept loaded for the rest of the run, so the handler stays in place when
    // OpenAL Soft loads the same library.
    if (void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
        if (auto set =
                reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) {
            set(&SayNothing);
        }
    }
}

} // namespace tintrove
