// Soft-body mesh deformation: ordered sensors, each a point of the mesh with a
// local translation offset. The renderer bends the mesh towards the offsets;
// the game only moves the sensors.
#pragma once

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace tintrove {

struct SoftBodySensor {
    std::string Name;
    Vec3 LocalPosition;          // where the sensor sits on the mesh
    Vec3 LocalTranslationOffset; // how far that part of the mesh is pushed
    float Radius = 0.5f;         // reach of the bend around the sensor
};

class SoftBodyDeformer final : public Component {
public:
    std::vector<SoftBodySensor> Sensors;

    // Puts every sensor back to rest.
    void ResetMotion() {
        for (SoftBodySensor& sensor : Sensors) {
            sensor.LocalTranslationOffset = Vec3::Zero();
        }
    }
    void RemoveSensor(size_t index) {
        if (index < Sensors.size()) {
            Sensors.erase(Sensors.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
};

} // namespace tintrove
