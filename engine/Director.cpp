/*
 * Runs the game frame by frame: mainLoop does the queued work and schedules, then swaps in a
 * waiting scene, visits the tree and drains the autorelease pool. Scene changes are only queued by
 * replaceScene and take effect at that one point in the frame, so code running in a schedule never
 * loses its scene midway. The director holds a counted reference to the running scene, the queued
 * scene and the view.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/NodeVisitor.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {

// The game's design space and a 2:3 phone of twice its resolution, until the host says otherwise.
constexpr Size kDefaultFrameSize{640.0f, 960.0f};
constexpr Size kDefaultDesignResolution{320.0f, 480.0f};

}  // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes released during the process's exit still reach it.
    static Director* const instance = new Director();
    return instance;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(new ActionManager()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      frameSize_(kDefaultFrameSize),
      designResolution_(kDefaultDesignResolution)
{
    // Actions advance only through this scheduled update, so reset has to register it again after
    // clearing the scheduler.
    scheduler_->scheduleUpdate(actionManager_, Scheduler::kPrioritySystem, false);
}

void Director::runWithScene(Scene* scene)
{
    // Only a warning: the new scene is still queued.
    if (runningScene_ != nullptr) {
        logAssertion("Director::runWithScene: a scene is already running; replacing it");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr) {
        logAssertion("Director::replaceScene: null scene");
        return;
    }
    // Retained before the queued one is released, so queueing the same scene twice cannot destroy
    // it. Of several scenes queued in one frame, the last one wins.
    scene->retain();
    if (nextScene_ != nullptr) {
        nextScene_->release();
    }
    nextScene_ = scene;
}

void Director::pause()
{
    paused_ = true;
}

void Director::resume()
{
    paused_ = false;
}

void Director::stopAnimation()
{
    animating_ = false;
}

void Director::startAnimation()
{
    animating_ = true;
}

void Director::setOpenGLView(GLView* view)
{
    // The new view is retained first, in case it is the one already held. Passing null drops the
    // view but keeps the last frame size.
    if (view != nullptr) {
        view->retain();
        frameSize_ = view->getFrameSize();
    }
    if (openGLView_ != nullptr) {
        openGLView_->release();
    }
    openGLView_ = view;
}

void Director::setFrameSize(const Size& pixels)
{
    frameSize_ = pixels;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    designResolution_ = Size(width, height);
    policy_ = policy;
}

Size Director::getWinSize() const
{
    // Without a real frame size the divisions below would have a zero or negative divisor, so the
    // design size is used unstretched.
    if (frameSize_.width <= 0.0f || frameSize_.height <= 0.0f) {
        return designResolution_;
    }
    if (policy_ == ResolutionPolicy::FixedWidth) {
        // A 640 x 1136 frame with a 320 x 480 design gives a height of 1136 * 320 / 640 = 568, so
        // the window is 320 x 568.
        return {designResolution_.width, frameSize_.height * designResolution_.width / frameSize_.width};
    }
    return {frameSize_.width * designResolution_.height / frameSize_.height, designResolution_.height};
}

Size Director::getWinSizeInPixels() const
{
    return getWinSize() * contentScaleFactor_;
}

void Director::setContentScaleFactor(float factor)
{
    if (factor <= 0.0f) {
        logAssertion("Director::setContentScaleFactor: %f is not positive; kept %f", static_cast<double>(factor),
                     static_cast<double>(contentScaleFactor_));
        return;
    }
    contentScaleFactor_ = factor;
}

void Director::mainLoop(float dt)
{
    if (!animating_) {
        return;
    }
    // Pausing skips only this block; a queued scene still takes the stage, and the visit, the pool
    // and the frame counters go on.
    if (!paused_) {
        MainThread::runPending();
        scheduler_->update(dt);
    }
    // Placed after the update so that a scene queued by a schedule or action appears in the same
    // frame.
    if (nextScene_ != nullptr) {
        setNextScene();
    }
    visitRunningScene();
    // Drained last, so autoreleased objects made during the frame last through its visit.
    AutoreleasePool::getInstance().drain();
    ++totalFrames_;
    totalTime_ += dt;
}

void Director::setNextScene()
{
    if (Scene* leaving = runningScene_) {
        // Cleared before the callbacks, so getRunningScene returns null while the old scene
        // leaves.
        runningScene_ = nullptr;
        leaving->onExitTransitionDidStart();
        leaving->onExit();
        leaving->cleanup();
        leaving->release();
    }
    // The reference taken in replaceScene passes to runningScene_ along with the pointer, so there
    // is no retain here.
    runningScene_ = nextScene_;
    // Must be cleared before onEnter: a scene that calls replaceScene while entering would
    // otherwise release the reference runningScene_ now holds. The scene it queues waits for the
    // next frame.
    nextScene_ = nullptr;
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::visitRunningScene()
{
    // Headless there is nothing to draw, and a visit only computes transforms.
    if (renderer_ == nullptr) {
        return;
    }
    renderer_->beginFrame();
    if (runningScene_ != nullptr) {
        runningScene_->visit(*renderer_, AffineTransform::IDENTITY);
    }
    renderer_->endFrame();
}

void Director::reset()
{
    // A scene that is still queued has not entered, so it is released without exit callbacks.
    if (nextScene_ != nullptr) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (Scene* leaving = runningScene_) {
        runningScene_ = nullptr;
        leaving->onExit();
        leaving->cleanup();
        leaving->release();
    }
    AutoreleasePool::getInstance().drain();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    scheduler_->unscheduleAll();
    // unscheduleAll also removed the action manager's update; without this line no action would
    // advance after a reset.
    scheduler_->scheduleUpdate(actionManager_, Scheduler::kPrioritySystem, false);
    renderer_ = nullptr;
    setOpenGLView(nullptr);
    paused_ = false;
    animating_ = true;
    animationInterval_ = 1.0 / 60.0;
    displayStats_ = false;
    projection_ = Projection::ThreeD;
    depthTest_ = true;
    frameSize_ = kDefaultFrameSize;
    designResolution_ = kDefaultDesignResolution;
    policy_ = ResolutionPolicy::FixedWidth;
    contentScaleFactor_ = 1.0f;
    totalFrames_ = 0;
    totalTime_ = 0.0;
}

}  // namespace engine
