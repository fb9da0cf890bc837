#pragma once

// Points and directions of the simulated world, in the game's units and conventions: z is up,
// a heading of 0 faces +y and a positive heading turns left.

#include <cmath>

namespace simtool {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator*(const Vec3& v, float factor) {
    return {v.x * factor, v.y * factor, v.z * factor};
}

constexpr float degreesToRadians = 3.14159265358979f / 180.0f;

// The direction a character or vehicle with this heading (degrees) faces, on the ground plane.
inline Vec3 forwardOf(float heading) {
    const float radians = heading * degreesToRadians;
    return {-std::sin(radians), std::cos(radians), 0.0f};
}

inline float distanceBetween(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// A character's heading as the game reports it: from 0 up to 360.
inline float headingWithinTurn(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    const float positive = wrapped < 0.0f ? wrapped + 360.0f : wrapped;
    return positive >= 360.0f ? 0.0f : positive; // a tiny negative angle rounds up to 360
}

// A rotation angle as the game reports it: above -180, up to 180.
inline float angleAroundZero(float degrees) {
    const float heading = headingWithinTurn(degrees);
    return heading > 180.0f ? heading - 360.0f : heading;
}

} // namespace simtool
