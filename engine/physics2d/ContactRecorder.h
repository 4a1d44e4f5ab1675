#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

namespace engine {

struct ColliderRecord;

// What a contact looked like when it began or ended: its manifold (normal from a to b)
// and both bodies' velocities at that moment.
struct ContactSnapshot {
    int pointCount = 0;
    b2Vec2 points[2]{};
    b2Vec2 normal{0.0f, 0.0f};
    b2Vec2 velocityA{0.0f, 0.0f};
    b2Vec2 velocityB{0.0f, 0.0f};
};

struct RecordedContact {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    std::uint32_t epochA = 0;
    std::uint32_t epochB = 0;
    bool begun = false;
    bool trigger = false;
    ContactSnapshot snapshot;
};

// Box2D's contact listener. Inside the world's step it only writes down what began and
// ended; the world hands the list out after the step, when handlers may change anything.
// Outside a step Box2D reports only the contacts that the world itself is tearing down,
// whose ends the world has already dealt with, so those are ignored.
class ContactRecorder final : public b2ContactListener {
public:
    void SetRecording(bool recording) { recording_ = recording; }
    std::vector<RecordedContact>& Contacts() { return contacts_; }
    void Reserve(std::size_t contacts) { contacts_.reserve(contacts); }

    void BeginContact(b2Contact* contact) override { Record(*contact, true); }
    void EndContact(b2Contact* contact) override { Record(*contact, false); }

private:
    void Record(b2Contact& contact, bool begun);

    bool recording_ = false;
    std::vector<RecordedContact> contacts_;
};

}  // namespace engine
