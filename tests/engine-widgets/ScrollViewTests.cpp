/*
 * Drives a vertical ScrollView through real touch dispatch and director frames and checks where
 * its inner container ends up. The fixture puts a touch-counting map layer under the view, so a
 * test can tell both how far the container moved and whether a touch got past the view. Tests
 * build the view with addView, which leaves it at the bottom with bounce off, then move it by drag
 * or by the scroll calls. Container y is the measure throughout: dragging a finger up raises it,
 * dragging down lowers it.
 */
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/SceneDump.h"
#include "engine/ScrollView.h"

using engine::Layer;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using Phase = engine::EventDispatcher::TouchPhase;

namespace {

// The level map's kind of view: its listener lets touches through to the map.
class NoSwallowScrollView : public ScrollView {
public:
    static NoSwallowScrollView* create() { return engine::createAndInit<NoSwallowScrollView>(); }

    // Turning touch on makes a new listener, so the swallow flag has to be cleared each time and
    // only after the base call has run. With touch off there is no listener to set, hence the
    // check.
    void setTouchEnabled(bool enabled) override
    {
        ScrollView::setTouchEnabled(enabled);
        if (enabled) {
            getTouchListener()->setSwallowTouches(false);
        }
    }
};

// A 320 x 480 view onto three 480-unit pages: the container's y runs from
// -960 (top in view, 0 %) to 0 (bottom in view, 100 %).
class EngineScrollView : public WidgetsFixture {
protected:
    // The map's listener claims each touch it is offered by returning true, and counts it. The
    // count therefore rises only for touches that the view in front did not swallow.
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        scene_ = startScene();
        map_ = Layer::create();
        scene_->addChild(map_);
        engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++mapTouches_;
            return true;
        };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, map_);
    }

    // Both sizes are set before the jump because the scroll range comes from them: 480 - 1440
    // gives the lowest y of -960. Bounce is off so that edges clamp exactly; a test that needs it
    // turns it back on. Each call replaces content_, which then refers to the newest view's
    // content. The return type is the concrete class, so tests can use a subclass's own members.
    template <class View>
    View* addView()
    {
        View* view = View::create();
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setBounceEnabled(false);
        view->setContentSize(Size(320, 480));
        content_ = Layer::create();
        content_->setContentSize(Size(320, 1440));
        view->setInnerContainerSize(content_->getContentSize());
        view->addChild(content_);
        view->jumpToBottom();
        map_->addChild(view);
        return view;
    }

    // Plays one whole touch at x = 160, the middle of the view. Frames run after each move, so the
    // spacing of moveYs sets the finger's speed in units per frame. With an empty list the touch
    // ends where it began, which makes it a tap that only shows who received it.
    void drag(float fromY, const std::vector<float>& moveYs, int framesBetween = 1)
    {
        engine::EventDispatcher& dispatcher = *director().getEventDispatcher();
        dispatcher.dispatchTouch(Phase::Began, 1, Vec2(160, fromY));
        for (const float y : moveYs) {
            dispatcher.dispatchTouch(Phase::Moved, 1, Vec2(160, y));
            runFrames(framesBetween);
        }
        dispatcher.dispatchTouch(Phase::Ended, 1, Vec2(160, moveYs.empty() ? fromY : moveYs.back()));
    }

    float containerY(const ScrollView* view) const { return view->getInnerContainerPosition().y; }

    engine::Scene* scene_ = nullptr;
    Layer* map_ = nullptr;
    Layer* content_ = nullptr;
    int mapTouches_ = 0;
};

TEST_F(EngineScrollView, JumpToPercent_ZeroIsTheTopAndHundredTheBottom)
{
    ScrollView* view = addView<ScrollView>();
    EXPECT_EQ(content_->getParent(), view->getInnerContainer());
    struct Case {
        float percent;
        float y;
    };
    // The expected y is -960 + 960 * percent / 100, so 25 % gives -720. These values are exact in
    // floating point, and the percentage read back must match the one put in.
    for (const Case& c : std::vector<Case>{{0, -960}, {25, -720}, {50, -480}, {100, 0}}) {
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(containerY(view), c.y) << c.percent;
        EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), c.percent);
    }
    view->jumpToTop();
    EXPECT_FLOAT_EQ(containerY(view), -960);
    // A point in the middle of the screen lies near the top of the map now.
    EXPECT_EQ(content_->convertToNodeSpace(Vec2(160, 240)), Vec2(160, 1200));
}

TEST_F(EngineScrollView, ScrollToPercent_TakesItsTimeAndAttenuationRunsAheadThenSettles)
{
    ScrollView* attenuated = addView<ScrollView>();
    attenuated->scrollToPercentVertical(50, 0.5f, true);
    runFrames(15);
    // Halfway in time a quintic ease-out has covered 1 - 0.5^5 of the way.
    EXPECT_NEAR(containerY(attenuated), -480.0f * 0.96875f, 0.5f);
    runFrames(15);
    EXPECT_FLOAT_EQ(containerY(attenuated), -480.0f);
    EXPECT_FALSE(attenuated->isAutoScrolling());

    attenuated->scrollToTop(0.5f, false);
    runFrames(15);
    // Without attenuation the pace is even: half of the way from -480 to -960 is -720.
    EXPECT_NEAR(containerY(attenuated), -720.0f, 0.5f);
    runFrames(15);
    EXPECT_FLOAT_EQ(attenuated->getScrolledPercentVertical(), 0.0f);

    attenuated->scrollToBottom(0.01f, true);
    runFrames(1);
    EXPECT_FLOAT_EQ(containerY(attenuated), 0.0f) << "a scroll shorter than a frame ends in that frame";
}

TEST_F(EngineScrollView, Listener_SwallowsByDefaultAndASubclassCanLetTouchesThrough)
{
    addView<ScrollView>();
    drag(100, {});
    EXPECT_EQ(mapTouches_, 0) << "the plain view swallows";
    // The first view has to go, or it would still lie over the map and swallow the next touch.
    map_->removeAllChildren();

    NoSwallowScrollView* view = addView<NoSwallowScrollView>();
    drag(100, {});
    // Nothing here has called setTouchEnabled yet, so this also shows that creating the view
    // passes through the subclass's override.
    EXPECT_EQ(mapTouches_, 1);
    view->setTouchEnabled(false);
    EXPECT_EQ(view->getTouchListener(), nullptr);
    view->setTouchEnabled(true);
    EXPECT_FALSE(view->getTouchListener()->isSwallowTouches()) << "a new listener, set again by the subclass";
    drag(100, {});
    EXPECT_EQ(mapTouches_, 2);
}

TEST_F(EngineScrollView, Drag_MovesTheContainerWithinItsEdges)
{
    ScrollView* view = addView<NoSwallowScrollView>();
    view->setInertiaScrollEnabled(false);
    // The finger goes down 60 units in two moves, and the container follows it from 0 to -60. The
    // next drag asks for +200 and is cut off at 0, the one after for -2400 and is cut off at -960.
    drag(100, {80, 40});
    EXPECT_FLOAT_EQ(containerY(view), -60.0f);
    drag(100, {300});
    EXPECT_FLOAT_EQ(containerY(view), 0.0f) << "no bounce: the bottom edge holds";
    drag(400, {-2000});
    EXPECT_FLOAT_EQ(containerY(view), -960.0f);
    runFrames(30);
    EXPECT_FLOAT_EQ(containerY(view), -960.0f) << "no inertia: it stays where released";
}

// Each obstacle is lifted before the next is set, so only one at a time can be what stops the
// drag. The drags go downwards because the view rests at its bottom edge: an upward one would be
// clamped at 0 and prove nothing.
TEST_F(EngineScrollView, Drag_IgnoredWhenDisabledTouchOffHiddenOrOutsideTheView)
{
    ScrollView* view = addView<NoSwallowScrollView>();
    view->setContentSize(Size(320, 240));
    view->jumpToBottom();
    const float startY = containerY(view);
    view->setEnabled(false);
    drag(100, {50});
    view->setEnabled(true);
    view->setTouchEnabled(false);
    drag(100, {50});
    view->setTouchEnabled(true);
    map_->setVisible(false);
    drag(100, {50});
    map_->setVisible(true);
    // The view is now only 240 high, so a touch starting at y 300 lands above it.
    drag(300, {250});
    EXPECT_FLOAT_EQ(containerY(view), startY);
    drag(100, {50});
    EXPECT_FLOAT_EQ(containerY(view), startY - 50.0f) << "the same drag inside the view scrolls";
}

TEST_F(EngineScrollView, Inertia_CoastsOnAfterAFastReleaseAndStops)
{
    ScrollView* view = addView<NoSwallowScrollView>();
    view->jumpToPercentVertical(50);
    // Three moves of 10 units carry the container from -480 to -450, and the last speed is what
    // the coasting starts from.
    drag(240, {250, 260, 270});
    const float released = containerY(view);
    EXPECT_FLOAT_EQ(released, -450.0f);
    runFrames(10);
    const float coasted = containerY(view);
    EXPECT_GT(coasted, released) << "10 units a frame carry on upwards";
    runFrames(120);
    const float settled = containerY(view);
    runFrames(10);
    EXPECT_FLOAT_EQ(containerY(view), settled);
    // The container came to rest short of the edge at 0, so the coasting died down by itself and
    // was not stopped by the clamp.
    EXPECT_LT(settled, 0.0f);
}

TEST_F(EngineScrollView, Bounce_LetsADragPassTheEdgeAndReturns)
{
    ScrollView* view = addView<NoSwallowScrollView>();
    view->setBounceEnabled(true);
    drag(100, {140});
    // The finger moves 40 units from the edge, and 40 / 2 = 20.
    EXPECT_FLOAT_EQ(containerY(view), 20.0f) << "past the edge a drag counts half";
    runFrames(30);
    EXPECT_FLOAT_EQ(containerY(view), 0.0f);
}

TEST_F(EngineScrollView, RemoveAllChildren_EmptiesTheContainerAndKeepsIt)
{
    ScrollView* view = addView<ScrollView>();
    view->removeAllChildren();
    EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), 0u);
    // The one child left is the inner container, which the view needs for whatever is added next.
    EXPECT_EQ(view->getChildrenCount(), 1u);
    view->addChild(Layer::create(), 0, 7);
    EXPECT_NE(view->getInnerContainer()->getChildByTag(7), nullptr);
}

TEST_F(EngineScrollView, WorldSwitch_ViewRemovedByItsOwnActionCallbackGoesSafely)
{
    ScrollView* view = addView<NoSwallowScrollView>();
    view->scrollToTop(1.0f, true);
    view->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, Vec2(0, -480)),
                                             engine::CallFunc::create([view] {
                                                 view->removeAllChildren();
                                                 view->removeFromParentAndCleanup(true);
                                             })));
    drag(100, {90});
    runFrames(40);
    EXPECT_EQ(map_->getChildrenCount(), 0u);
    drag(100, {90});
    // One touch came through the non-swallowing view before the removal and one reached the map
    // after it.
    EXPECT_EQ(mapTouches_, 2) << "the map still takes touches once the view is gone";
}

TEST_F(EngineScrollView, Dump_ShowsTheScrolledPercentage)
{
    ScrollView* view = addView<ScrollView>();
    // A quarter of the range is not a resting place, so the dump cannot pass by reporting a fixed
    // 0 or 100.
    view->jumpToPercentVertical(25);
    const Json::Value dump = engine::SceneDump::describe(*view);
    EXPECT_EQ(dump["kind"].asString(), "scroll view");
    EXPECT_FLOAT_EQ(dump["percentVertical"].asFloat(), 25.0f);
}

}  // namespace
