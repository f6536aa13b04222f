#pragma once

namespace engine {

// The GL context the renderer draws with, known by a number that changes with
// every new context: textures uploaded into an earlier one are uploaded anew,
// and are never deleted through a context that did not make them.
class GraphicsContext {
public:
    // A context was made current on this thread; returns its number.
    static unsigned opened();
    // The current context is about to go.
    static void closed();
    // 0 while no context is open.
    static unsigned current();
};

}  // namespace engine
