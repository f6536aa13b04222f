#pragma once

#include "engine/EventListenerTouchOneByOne.h"

namespace engine {

class Event;
class Node;
class Touch;

enum class SwallowTouches : bool { No, Yes };

// What a listener does with each phase of a touch. An empty began claims
// nothing, so the other phases never come; an empty moved or ended ignores it.
struct TouchHandlers {
    EventListenerTouchOneByOne::BeganCallback began;
    EventListenerTouchOneByOne::TouchCallback moved;
    EventListenerTouchOneByOne::TouchCallback ended;
};

// The same, as member functions of the node that listens; null for a phase it
// ignores.
template <class Owner>
struct TouchMembers {
    bool (Owner::*began)(Touch*, Event*);
    void (Owner::*moved)(Touch*, Event*);
    void (Owner::*ended)(Touch*, Event*);
};

// How a node listens to touches one at a time: a listener with these
// handlers, registered for the node at its scene-graph priority and returned
// so the caller can disable or remove it. Only the handlers given here are
// called; a layer's onTouchBegan hook is heard only when it is one of them.
EventListenerTouchOneByOne* listenToTouches(Node* node, SwallowTouches swallow, TouchHandlers handlers);

template <class Owner, class Result>
std::function<Result(Touch*, Event*)> bindTouchMember(Owner* owner, Result (Owner::*member)(Touch*, Event*))
{
    if (member == nullptr) {
        return nullptr;
    }
    return [owner, member](Touch* touch, Event* event) { return (owner->*member)(touch, event); };
}

template <class Owner>
EventListenerTouchOneByOne* listenToTouches(Owner* owner, SwallowTouches swallow, TouchMembers<Owner> members)
{
    return listenToTouches(owner, swallow,
                           TouchHandlers{bindTouchMember(owner, members.began), bindTouchMember(owner, members.moved),
                                         bindTouchMember(owner, members.ended)});
}

}  // namespace engine
