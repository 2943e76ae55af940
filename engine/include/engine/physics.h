#pragma once
// Circular sensor bodies: overlap begin/end reports only, no forces.
#include "engine/display.h"

namespace engine {

enum class CollisionPhase { Began, Ended };

struct CollisionEvent {
    CollisionPhase phase = CollisionPhase::Began;
    DisplayObject* self = nullptr;
    DisplayObject* other = nullptr;
    SensorBody* selfBody = nullptr;
    SensorBody* otherBody = nullptr;
};

struct SensorBody {
    std::string tipo;                  // "torre", "tierra", "aire", ...
    double radius = 0;
    std::weak_ptr<void> owner;         // the unit that carries the object
    std::function<void(const CollisionEvent&)> onCollision;
    std::uint64_t order = 0;           // creation order, decides the report order
    // Broad-phase filter: two bodies make a pair only when each one's category is in the other's
    // mask. Set them right after addBody; by default every body pairs with every other.
    std::uint32_t category = 1;
    std::uint32_t mask = ~std::uint32_t{0};
};

namespace physics {
// Positions are compared in the local space of `space` (the map group), or content units when null.
void start(const ObjectPtr& space = nullptr);
void stop();                 // a stopped world reports nothing; bodies stay attached
bool isRunning();
void setGravity(double gx, double gy);   // accepted for completeness; sensors feel nothing

// Attaches (or replaces) the object's body, centred on its (x, y). A body created over another
// reports Began at the next pass.
SensorBody& addBody(const ObjectPtr& obj, double radius, std::string tipo,
                    std::function<void(const CollisionEvent&)> onCollision = {},
                    std::weak_ptr<void> owner = {});
void removeBody(DisplayObject& obj);   // reports no Ended
}  // namespace physics

}  // namespace engine
