// Built only by the test that expects the compiler to flag both layers:
// neither would hear the touches its author meant it to.
#include "engine/Layer.h"

// Takes the began hook without saying so, as if it were its own handler.
class UnmarkedHookLayer : public engine::Layer {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
};

// Means the ended hook but drops a parameter, so it hides the hook instead.
class LookAlikeHookLayer : public engine::Layer {
public:
    void onTouchEnded(engine::Touch* touch);
};
