#pragma once

#include <cstdint>
#include <memory>

#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class NodeVisitor;
class Scene;
class Scheduler;

// How the design resolution stretches to the screen's shape: the named axis
// keeps its design length and the other follows the screen.
enum class ResolutionPolicy { FixedWidth, FixedHeight };

enum class Projection { TwoD, ThreeD };

// The engine's one stage manager: the running scene, the frame loop, the
// scheduler, the actions and the touch dispatcher, and the screen's sizes.
// Headless: the host or a test calls mainLoop(dt) once per frame.
class Director {
public:
    static Director* getInstance();

    // The first scene and its replacement take the stage at the start of the
    // next frame's drawing, after that frame's schedules and actions.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    // Schedules and actions stop, and queued main-thread work waits, until resume.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // With the animation stopped a frame does nothing at all.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }

    // The view the game draws into; the director keeps a reference. Setting it
    // takes the view's frame size.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return openGLView_; }

    // The view's size in pixels, given by the host.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designResolution_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // The screen in design units: the design resolution stretched along its free axis.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSizeInPixels() const;
    // Pixels of a picture per design unit.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // The renderer seam: the visitor that sees each frame's tree (none headless).
    // The director does not own it.
    void setRenderer(NodeVisitor* renderer) { renderer_ = renderer; }
    NodeVisitor* getRenderer() const { return renderer_; }

    // One frame: queued main-thread work, schedules and actions, a scene
    // change, the visit, then the autorelease pool.
    void mainLoop(float dt);
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // Back to the state at start: no scene, nothing scheduled, no listeners,
    // defaults restored (the host's shutdown, and tests).
    void reset();

private:
    Director();
    ~Director() = default;

    void setNextScene();
    void visitRunningScene();

    std::unique_ptr<Scheduler> scheduler_;
    ActionManager* actionManager_ = nullptr;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    NodeVisitor* renderer_ = nullptr;
    GLView* openGLView_ = nullptr;

    bool paused_ = false;
    bool animating_ = true;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    Projection projection_ = Projection::ThreeD;
    bool depthTest_ = true;
    Size frameSize_;
    Size designResolution_;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
    float contentScaleFactor_ = 1.0f;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
};

}  // namespace engine
