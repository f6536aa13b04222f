/*
 * Tests the process-wide state an application sets up at its start: the live application pointer,
 * the view and its default frame size, the director that holds a view, the context attributes and
 * the server's base address. The view tests share a fixture that puts the director and the default
 * size back, because both outlive a single test. A new view belongs to the autorelease pool, so a
 * test drains the pool before it counts references and again when it is done with its views.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Ref.h"
#include "engine/ServerAddress.h"

using engine::Director;
using engine::GLView;
using engine::Size;

namespace {

class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class EngineView : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a view or a screen size from one test can't reach the
    // next.
    void TearDown() override
    {
        Director::getInstance()->reset();
        GLView::setDefaultFrameSize(Size(640.0f, 960.0f));
    }
};

}  // namespace

TEST(EngineApplication, TheLiveApplicationIsTheOneMadeLastUntilItGoes)
{
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        // The inner scope ends the application's life, so the last check sees what its destructor
        // leaves: a null pointer, not the address of a dead object.
        RecordingApplication application;
        EXPECT_EQ(engine::Application::getInstance(), &application);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST_F(EngineView, AViewHasItsTitleAndTheHostsScreenSize)
{
    GLView::setDefaultFrameSize(Size(720.0f, 1280.0f));
    const GLView* view = GLView::create("Quillfire");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "Quillfire");
    EXPECT_EQ(view->getFrameSize(), Size(720.0f, 1280.0f));
    // One side of zero is enough to refuse the size; the height here is valid.
    EXPECT_EQ(GLView::createWithFrameSize("none", Size(0.0f, 960.0f)), nullptr);
    engine::AutoreleasePool::getInstance().drain();
}

TEST_F(EngineView, TheDirectorKeepsItsViewAndTakesTheViewsFrameSize)
{
    Director* director = Director::getInstance();
    GLView* view = GLView::createWithFrameSize("Quillfire", Size(768.0f, 1024.0f));
    director->setOpenGLView(view);
    engine::AutoreleasePool::getInstance().drain();

    ASSERT_EQ(director->getOpenGLView(), view);
    // The pool has given up its reference by now, so the one that is left is the director's own.
    EXPECT_EQ(view->getReferenceCount(), 1u);
    EXPECT_EQ(director->getFrameSize(), Size(768.0f, 1024.0f));

    // The design resolution with a fixed height on a wide screen: the width grows.
    director->setDesignResolutionSize(320.0f, 480.0f, engine::ResolutionPolicy::FixedHeight);
    view->setFrameSize(1024.0f, 768.0f);
    EXPECT_EQ(director->getFrameSize(), Size(1024.0f, 768.0f));
    // The height stays 480, so the scale is 768 / 480 = 1.6 and the width becomes 1024 / 1.6 =
    // 640.
    EXPECT_FLOAT_EQ(director->getWinSize().width, 640.0f);

    // Another view's size is not the director's.
    GLView* other = GLView::createWithFrameSize("other", Size(10.0f, 10.0f));
    other->setFrameSize(20.0f, 20.0f);
    EXPECT_EQ(director->getFrameSize(), Size(1024.0f, 768.0f));
    engine::AutoreleasePool::getInstance().drain();
}

TEST_F(EngineView, AskedContextAttributesAreKept)
{
    GLView::setGLContextAttrs(engine::GLContextAttrs{8, 8, 8, 8, 24, 8});
    const engine::GLContextAttrs attributes = GLView::getGLContextAttrs();
    EXPECT_EQ(std::vector<int>({attributes.redBits, attributes.greenBits, attributes.blueBits, attributes.alphaBits,
                                attributes.depthBits, attributes.stencilBits}),
              std::vector<int>({8, 8, 8, 8, 24, 8}));
}

TEST(EngineServerAddress, TheBaseAddressEndsInTheServicesPath)
{
    const struct {
        std::string given;
        std::string base;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/services/"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/services/"},
        {"http://127.0.0.1:8080/services", "http://127.0.0.1:8080/services/"},
        {"http://127.0.0.1:8080/services/", "http://127.0.0.1:8080/services/"},
        {"", ""},
    };
    // The empty address stays empty instead of turning into a bare path. It is also the last case,
    // so no server address is left set for later tests.
    for (const auto& address : cases) {
        engine::ServerAddress::set(address.given);
        EXPECT_EQ(engine::ServerAddress::get(), address.base) << address.given;
    }
}
