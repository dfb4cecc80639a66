#include "platform/parts/Material.h"

#include <functional>
#include <mutex>
#include <unordered_map>

namespace tintrove {

namespace {

// Looks names up without making a string of them.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

} // namespace

int32_t Material::PropertyToId(std::string_view name) {
    // One table for the whole run, whichever thread asks.
    static std::mutex lock;
    static std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> ids;
    const std::scoped_lock guard(lock);
    if (const auto found = ids.find(name); found != ids.end()) {
        return found->second;
    }
    const auto id = static_cast<int32_t>(ids.size());
    ids.emplace(std::string(name), id);
    return id;
}

} // namespace tintrove
