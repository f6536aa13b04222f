/*
 * Checks when an animation's finish handler fires and what it may do to its own animation. Each
 * test starts an animation, steps it by whole frames and compares the frames noted by the handler
 * with those expected. The Recorder, set as delegate, notes the start and completion of single
 * timelines next to it, so the two kinds of report can be told apart. Both read the fixture's
 * frame counter at the moment they are called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AnimationFixture.h"
#include "ZelLibs/AeAction3.2/AAObjectDelegate.h"
#include "engine/FileUtils.h"

namespace {

// What the timelines of an animation report, by frame.
class Recorder : public AAObjectDelegate {
public:
    struct Event {
        int frame;
        char kind;  // 's' will start, 'c' complete
        int tag;
        // Lets EXPECT_EQ compare whole event lists, so their order is checked as well as their
        // content.
        bool operator==(const Event& other) const
        {
            return frame == other.frame && kind == other.kind && tag == other.tag;
        }
    };

    // The clock is asked anew at each event, so an event carries the frame in which it was
    // reported.
    explicit Recorder(std::function<int()> clock) : clock_(std::move(clock)) {}
    void nodeActionWillStart(int tag, AAObject* /*sender*/) override { events.push_back({clock_(), 's', tag}); }
    void nodeActionHasBeenComplete(int tag, AAObject* /*sender*/) override { events.push_back({clock_(), 'c', tag}); }

    std::vector<Event> events;

private:
    std::function<int()> clock_;
};

// Used by GoogleTest when a comparison fails: a completion of tag 11 in frame 30 prints as c11@30.
std::ostream& operator<<(std::ostream& out, const Recorder::Event& event)
{
    return out << event.kind << event.tag << "@" << event.frame;
}

}  // namespace

class FinishHandler : public AnimationFixture {
protected:
    // finish.json: top-level layers completing at 1 s and 2 s, each with a
    // nested layer that completes before them (0.5 s and 0.75 s).
    std::unique_ptr<AAObject> loadFinishFixture()
    {
        std::unique_ptr<AAObject> animation = loadFixture("finish.json");
        animation->setDelegate(&recorder);
        animation->setFinishHandler([this](AAObject*) { finishFrames.push_back(frame()); });
        return animation;
    }

    // The lambda only captures `this` here; frame() is first read when an event arrives.
    Recorder recorder{[this] { return frame(); }};
    std::vector<int> finishFrames;
};

TEST_F(FinishHandler, FiresOnceWhenEveryTopLevelLayerHasCompleted)
{
    const std::unique_ptr<AAObject> animation = loadFinishFixture();
    animation->runDefaultAction();
    runFrames(frameAt(4.0));
    EXPECT_EQ(finishFrames, std::vector<int>{frameAt(2.0)});
    // Every timeline still reports to the outside delegate, nested ones too.
    const std::vector<Recorder::Event> expected = {
        {1, 's', 1}, {1, 's', 11}, {1, 's', 2},
        {frameAt(0.25), 's', 21}, {frameAt(0.5), 'c', 11}, {frameAt(0.75), 'c', 21},
        {frameAt(1.0), 'c', 1}, {frameAt(2.0), 'c', 2},
    };
    // Order within a frame counts too: in frame 1, tag 11 starts between tags 1 and 2. Tag 21
    // waits for 0.25 s, frame 15.
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(FinishHandler, ReplayAfterStopNeitherFiresEarlyNorTwice)
{
    const std::unique_ptr<AAObject> animation = loadFinishFixture();
    animation->runDefaultAction();
    // One of the two top-level layers has completed.
    runFrames(frameAt(1.5));
    // At frame 90 the layer of 1 s is done and the one of 2 s is still running, so the handler has
    // not fired yet.
    animation->stopDefaultAction();
    // Drops the reports made before the stop, so whatever is in the list afterwards came from a
    // stopped animation.
    recorder.events.clear();
    runFrames(frameAt(3.0));
    // Nothing of a stopped animation fires, nested layers included.
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(finishFrames.empty());

    // The replay starts after 90 + 180 = 270 frames and must finish at 270 + 120 = 390. If the
    // completion from the first run still counted, the handler would fire too soon, hence the
    // check one frame before the end.
    const int replayedAt = frame();
    animation->runDefaultAction();
    runFrames(frameAt(2.0) - 1);
    EXPECT_TRUE(finishFrames.empty());
    runFrames(1);
    EXPECT_EQ(finishFrames, std::vector<int>{replayedAt + frameAt(2.0)});
    runFrames(frameAt(3.0));
    EXPECT_EQ(finishFrames.size(), 1u);
}

TEST_F(FinishHandler, ReplayingFromTheHandlerLoopsOncePerRun)
{
    const std::unique_ptr<AAObject> animation = loadFinishFixture();
    // Replaces the handler that loadFinishFixture set, so this one has to note the frame itself.
    animation->setFinishHandler([this](AAObject* self) {
        finishFrames.push_back(frame());
        self->runDefaultAction();
    });
    animation->runDefaultAction();
    // 6.5 s are 390 frames: three runs of 120 fit, and a fourth would end only at 480.
    runFrames(frameAt(6.5));
    // A replay started inside a frame starts to play on the next one.
    EXPECT_EQ(finishFrames, (std::vector<int>{120, 240, 360}));
}

TEST_F(FinishHandler, HandlerMayStopDetachAndDeleteItsAnimation)
{
    // A raw pointer, because the handler deletes the object; a unique_ptr would delete it a second
    // time.
    auto* animation = new AAObject();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename("soundInLayer.json");
    ASSERT_TRUE(animation->initWithContentsOfFileAndSheetFileSoundFolderDelegate(path.c_str(), "", nullptr, 1.0f));
    scene()->addChild(animation->getRootNode());
    int finished = 0;
    animation->setFinishHandler([&finished](AAObject* self) {
        ++finished;
        self->stopDefaultAction();
        self->getRootNode()->removeFromParentAndCleanup(true);
        // Has to come last: the calls above need the live object, and nothing after this line
        // touches `self` or the captures.
        delete self;
    });
    animation->runDefaultAction();
    runFrames(frameAt(3.0));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_TRUE(assertionLines().empty());
}

TEST_F(FinishHandler, HandlerMayDeleteWithoutStoppingOrDetaching)
{
    auto* animation = new AAObject();
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename("finish.json");
    ASSERT_TRUE(animation->initWithContentsOfFileAndSheetFileSoundFolderDelegate(path.c_str(), "", nullptr, 1.0f));
    scene()->addChild(animation->getRootNode());
    int finished = 0;
    animation->setFinishHandler([&finished](AAObject* self) {
        ++finished;
        // The handler neither stops the animation nor detaches its root first. It fires at frame
        // 120 of 180, so the stage runs for 60 more frames after the object is gone.
        delete self;
    });
    animation->runDefaultAction();
    runFrames(frameAt(3.0));
    EXPECT_EQ(finished, 1);
}

// With no layers, "all layers have completed" would hold trivially; this pins down that it does
// not count as a finish.
TEST_F(FinishHandler, EmptyAnimationNeverFires)
{
    const std::unique_ptr<AAObject> animation = loadText("[]");
    int finished = 0;
    animation->setFinishHandler([&finished](AAObject*) { ++finished; });
    ASSERT_NE(animation->getRootNode(), nullptr);
    EXPECT_EQ(animation->getRootNode()->getChildrenCount(), 0u);
    animation->runDefaultAction();
    runFrames(frameAt(1.0));
    EXPECT_EQ(finished, 0);
}

// Without tracks the "late" layer reports its completion in frame 1, before its start at 1 s, and
// its out point of 5 s brings no further report. The "cut" layer starts at 0 and completes at its
// out point, 3 s or frame 180.
TEST_F(FinishHandler, LayerWithoutTracksCompletesAtItsStartOrAtItsOutPoint)
{
    const std::unique_ptr<AAObject> animation = loadText(R"([
      {"index": 1, "parent": -1, "inpoint": 1, "outpoint": 5, "filename": "late", "comment": ["type:1", "tag:1"]},
      {"index": 2, "parent": -1, "inpoint": 0, "outpoint": 3, "filename": "cut", "comment": ["type:1", "tag:2"]}
    ])");
    animation->setDelegate(&recorder);
    animation->runDefaultAction();
    runFrames(frameAt(6.0));
    const std::vector<Recorder::Event> expected = {
        {1, 'c', 1}, {1, 's', 2}, {frameAt(1.0), 's', 1}, {frameAt(3.0), 'c', 2},
    };
    EXPECT_EQ(recorder.events, expected);
    // Once past its out point the layer is also hidden.
    EXPECT_FALSE(animation->getNodeByName("cut")->isVisible());
}
