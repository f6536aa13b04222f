#pragma once

namespace engine {

class Node;

// What a touch handler is told besides the touch: the node its listener is
// attached to (null for a fixed-priority listener).
class Event {
public:
    explicit Event(Node* currentTarget) : currentTarget_(currentTarget) {}

    Node* getCurrentTarget() const { return currentTarget_; }

private:
    Node* currentTarget_;
};

}  // namespace engine
