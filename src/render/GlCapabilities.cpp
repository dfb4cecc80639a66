/*
 * Searches the current GL context's renderer name for Mesa's software rasterisers; a null name
 * becomes an empty string and matches none of them.
 */
#include "render/GlCapabilities.h"

#include "render/GlApi.h"

#include <string>

namespace tintrove {

bool IsSoftwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name != nullptr ? name : "";
    return renderer.find("llvmpipe") != std::string::npos ||
           renderer.find("softpipe") != std::string::npos ||
           renderer.find("swrast") != std::string::npos;
}

} // namespace tintrove
