// A material instance: how it is shaded and its named colour, float and int
// properties, textures and shader keywords. Each renderer owns its own
// instances, so colouring one ring never colours another. Properties are
// stored by number: a name is turned into its number once (PropertyToId),
// so code that reads them every frame never compares names.
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/math/Color.h"
#include "platform/parts/Shading.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tintrove {

class Material {
public:
    Material() = default;
    explicit Material(std::shared_ptr<const Shading> shading) : Look(std::move(shading)) {}

    // The number a property name is stored under: the same name gives the same
    // number for the whole run.
    static int32_t PropertyToId(std::string_view name);

    // Null: the renderer's plain shading.
    const std::shared_ptr<const Shading>& GetShading() const { return Look; }

    void SetColor(int32_t id, ColorRGBA color) { Set(Colors, id, color); }
    void SetColor(std::string_view name, ColorRGBA color) { SetColor(PropertyToId(name), color); }
    // The colour, or opaque white (the shaders' default) when never set.
    ColorRGBA GetColor(int32_t id) const {
        const ColorRGBA* found = Find(Colors, id);
        return found != nullptr ? *found : ColorRGBA::White();
    }
    ColorRGBA GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    bool HasColor(int32_t id) const { return Find(Colors, id) != nullptr; }
    bool HasColor(std::string_view name) const { return HasColor(PropertyToId(name)); }

    void SetFloat(std::string_view name, float value) { Set(Floats, PropertyToId(name), value); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const {
        const float* found = Find(Floats, PropertyToId(name));
        return found != nullptr ? *found : fallback;
    }
    void SetInt(std::string_view name, int32_t value) { Set(Ints, PropertyToId(name), value); }
    int32_t GetInt(std::string_view name, int32_t fallback = 0) const {
        const int32_t* found = Find(Ints, PropertyToId(name));
        return found != nullptr ? *found : fallback;
    }
    void SetTexture(const std::string& name, Sprite texture) {
        Textures[name] = std::move(texture);
    }
    const Sprite* GetTexture(const std::string& name) const {
        const auto found = Textures.find(name);
        return found != Textures.end() ? &found->second : nullptr;
    }

    void EnableKeyword(const std::string& keyword) { Keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { Keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return Keywords.count(keyword) != 0; }
    const std::set<std::string>& GetKeywords() const { return Keywords; }

private:
    template <class T> using Properties = std::vector<std::pair<int32_t, T>>;
    template <class T> static void Set(Properties<T>& properties, int32_t id, T value) {
        for (auto& [key, stored] : properties) {
            if (key == id) {
                stored = value;
                return;
            }
        }
        properties.emplace_back(id, value);
    }
    template <class T> static const T* Find(const Properties<T>& properties, int32_t id) {
        for (const auto& [key, stored] : properties) {
            if (key == id) {
                return &stored;
            }
        }
        return nullptr;
    }

    std::shared_ptr<const Shading> Look;
    Properties<ColorRGBA> Colors;
    Properties<float> Floats;
    Properties<int32_t> Ints;
    std::map<std::string, Sprite> Textures;
    std::set<std::string> Keywords;
};

} // namespace tintrove
