/*
 * Loads generated pictures through the shared TextureCache, at once or asynchronously, and checks
 * sizes, identity and lifetime. Asynchronous completions run from the director's main loop, so a
 * test makes its request, steps one frame and only then looks at the result. Whether pixels are
 * decoded ahead depends on the director having a renderer, which one helper finds out by spoiling
 * the file after loading. Pointer comparison tells a cached texture from a newly read one.
 */
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NodeVisitor.h"
#include "engine/Texture2D.h"

using engine::LogCapture;
using engine::Size;
using engine::Texture2D;
using engine::TextureCache;

namespace {

// Sees the frames without drawing them: the director counts as drawing.
class SilentRenderer : public engine::NodeVisitor {
public:
    void visitNode(const engine::Node&, const engine::AffineTransform&) override {}
};

class EngineTextureCache : public WidgetsFixture {
protected:
    TextureCache& cache() { return *TextureCache::getInstance(); }

    // The picture is asked for, its completion run, and then its file
    // damaged: what getImage still finds was decoded before that.
    bool decodedBeforeTheFileWasDamaged()
    {
        resources().writePng("scene.png", 12, 6);
        engine::RefPtr<Texture2D> loaded;
        cache().addImageAsync("scene.png", [&loaded](Texture2D* texture) { loaded = texture; });
        director().mainLoop(kFrame);
        EXPECT_TRUE(loaded) << "no completion";
        // Leaving here avoids using an empty pointer. The false it returns is what the headless
        // test hopes for, but the failed expectation above still fails that test.
        if (!loaded) {
            return false;
        }
        EXPECT_EQ(loaded->getPixelsWide(), 12);
        EXPECT_EQ(loaded->getContentSize(), Size(6.0f, 3.0f));
        // From here on the file cannot be decoded, so an image that is not empty must come from
        // pixels already in memory.
        resources().writeText("scene.png", "no longer a picture");
        const LogCapture log;
        return !loaded->getImage().isEmpty();
    }
};

TEST_F(EngineTextureCache, AddImage_SizeComesFromThePngHeaderAndContentSizeDividesByScale)
{
    resources().writePng("wide.png", 64, 30);
    Texture2D* texture = cache().addImage("wide.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 30);
    EXPECT_EQ(texture->getContentSize(), Size(32.0f, 15.0f));
    EXPECT_EQ(texture->getPath(), resources().path() + "wide.png");
    // The second request returns the same object, and the count stays at 1.
    EXPECT_EQ(cache().addImage("wide.png"), texture);
    EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(EngineTextureCache, AddImage_MissingOrDamagedPictureIsNullWithALogLine)
{
    // At 37 characters this is longer than the 24 bytes that reach through a PNG's width and
    // height, so its length alone does not give it away.
    resources().writeText("text.png", "this is no picture at all, just words");
    resources().writePng("whole.png", 4, 4);
    const std::string whole = engine::FileUtils::getInstance()->getStringFromFile("whole.png");
    // A PNG starts with an 8-byte signature, then 4 bytes of chunk length and 4 of chunk type. The
    // width fills bytes 16 to 19 and the height 20 to 23, so 20 bytes end just before the height.
    resources().writeText("cut.png", whole.substr(0, 20));
    // The first 16 bytes are genuine, and the eight zero bytes after them make width and height 0.
    // The count constructor is needed because a string literal would end at its first zero byte.
    resources().writeText("zero.png", whole.substr(0, 16) + std::string(8, '\0'));
    const std::vector<std::string> names = {"nowhere.png", "text.png", "cut.png", "zero.png"};
    for (const std::string& name : names) {
        LogCapture log;
        EXPECT_EQ(cache().addImage(name), nullptr) << name;
        EXPECT_TRUE(log.contains(name)) << name << " logged: " << log.text();
    }
    // whole.png was read only as bytes and never added, so the count stays 0.
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(EngineTextureCache, AddImageAsync_CompletesInALaterFrameInRequestOrderEvenWhenCached)
{
    resources().writePng("a.png", 8, 8);
    resources().writePng("b.png", 16, 4);
    Texture2D* cachedB = cache().addImage("b.png");
    std::vector<std::string> completions;
    // The inner lambda copies the name because it runs in a later frame, when the temporary string
    // passed to record is gone. The list is captured by reference, as it outlives the frame.
    const auto record = [&completions](const std::string& name) {
        return [&completions, name](Texture2D* texture) {
            completions.push_back(name + (texture == nullptr ? ":null" : ":" + std::to_string(texture->getPixelsWide())));
        };
    };
    cache().addImageAsync("a.png", record("a"));
    cache().addImageAsync("b.png", record("b"));
    cache().addImageAsync("missing.png", record("missing"));
    cache().addImageAsync("a.png", record("a-again"));
    EXPECT_TRUE(completions.empty()) << "a completion ran inside the request";

    director().mainLoop(kFrame);
    // The picture cached beforehand does not jump the queue, and the missing one completes in its
    // turn with null.
    EXPECT_EQ(completions, (std::vector<std::string>{"a:8", "b:16", "missing:null", "a-again:8"}));
    EXPECT_EQ(cache().getTextureForKey("b.png"), cachedB);
    EXPECT_NE(cache().getTextureForKey("a.png"), nullptr);
}

// A request made inside a completion waits for the next frame even though a.png is loaded by then.
// Otherwise a completion that keeps asking again could hold up a single frame without end.
TEST_F(EngineTextureCache, AddImageAsync_RequestFromACompletionCompletesOneFrameLater)
{
    resources().writePng("a.png", 2, 2);
    int firstFrameCompletions = 0;
    bool secondCompleted = false;
    cache().addImageAsync("a.png", [&](Texture2D*) {
        ++firstFrameCompletions;
        cache().addImageAsync("a.png", [&](Texture2D* texture) { secondCompleted = texture != nullptr; });
    });
    director().mainLoop(kFrame);
    EXPECT_EQ(firstFrameCompletions, 1);
    EXPECT_FALSE(secondCompleted);
    director().mainLoop(kFrame);
    EXPECT_TRUE(secondCompleted);
}

TEST_F(EngineTextureCache, AddImageAsync_HeadlessMeasuresThePictureAndDecodesItWhenFirstUsed)
{
    ASSERT_EQ(director().getRenderer(), nullptr);
    EXPECT_FALSE(decodedBeforeTheFileWasDamaged());
}

TEST_F(EngineTextureCache, AddImageAsync_WhereFramesAreDrawnDecodesAhead)
{
    SilentRenderer renderer;
    // The renderer must be set before the picture is requested and taken away again before it goes
    // out of scope, since the director is given only its address. EXPECT rather than ASSERT in
    // between makes sure that the reset is reached.
    director().setRenderer(&renderer);
    EXPECT_TRUE(decodedBeforeTheFileWasDamaged());
    director().setRenderer(nullptr);
}

TEST_F(EngineTextureCache, RemoveUnusedTextures_KeepsPicturesSomeoneStillHolds)
{
    resources().writePng("held.png", 2, 2);
    resources().writePng("loose.png", 2, 2);
    Texture2D* held = cache().addImage("held.png");
    const engine::RefPtr<Texture2D> holder(held);
    cache().addImage("loose.png");

    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureForKey("held.png"), held);
    EXPECT_EQ(cache().getTextureForKey("loose.png"), nullptr);
    // One reference is the cache's and the other is holder's. For loose.png the cache's was the
    // only one, which is what made it unused.
    EXPECT_EQ(held->getReferenceCount(), 2u);
}

TEST_F(EngineTextureCache, RemoveTextureForKey_TakesTheFileNameAndLeavesHoldersAlive)
{
    resources().writePng("Loading.png", 2, 2);
    const engine::RefPtr<Texture2D> holder(cache().addImage("Loading.png"));
    cache().removeTextureForKey("Loading.png");
    EXPECT_EQ(cache().getTextureForKey("Loading.png"), nullptr);
    EXPECT_EQ(holder->getPixelsWide(), 2);
    cache().removeTextureForKey("never-added.png");
    // The holder still keeps the old texture alive, so a new one cannot land at the same address
    // and the comparison is reliable.
    EXPECT_NE(cache().addImage("Loading.png"), holder.get()) << "a removed picture is read again";
}

}  // namespace
