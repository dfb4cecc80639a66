// A material instance: the shader it uses and its named colour, float and int
// properties, textures and shader keywords. Each renderer owns its own
// instances, so colouring one ring never colours another.
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace tintrove {

class Material {
public:
    Material() = default;
    explicit Material(std::string shader) : Shader(std::move(shader)) {}

    const std::string& GetShader() const { return Shader; }

    void SetColor(const std::string& name, ColorRGBA color) { Colors[name] = color; }
    // The named colour, or opaque white (the shaders' default) when never set.
    ColorRGBA GetColor(const std::string& name) const {
        const auto found = Colors.find(name);
        return found != Colors.end() ? found->second : ColorRGBA::White();
    }
    bool HasColor(const std::string& name) const { return Colors.count(name) != 0; }

    void SetFloat(const std::string& name, float value) { Floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0.0f) const {
        const auto found = Floats.find(name);
        return found != Floats.end() ? found->second : fallback;
    }
    void SetInt(const std::string& name, int32_t value) { Ints[name] = value; }
    int32_t GetInt(const std::string& name, int32_t fallback = 0) const {
        const auto found = Ints.find(name);
        return found != Ints.end() ? found->second : fallback;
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

    const std::map<std::string, ColorRGBA>& GetColors() const { return Colors; }
    const std::map<std::string, float>& GetFloats() const { return Floats; }
    const std::map<std::string, int32_t>& GetInts() const { return Ints; }
    const std::set<std::string>& GetKeywords() const { return Keywords; }

private:
    std::string Shader;
    std::map<std::string, ColorRGBA> Colors;
    std::map<std::string, float> Floats;
    std::map<std::string, int32_t> Ints;
    std::map<std::string, Sprite> Textures;
    std::set<std::string> Keywords;
};

} // namespace tintrove
