/*
 * Loads the board's tuning values into plain public fields and derives the bubble radius and row
 * unit from a picture's width. The first getInstence call creates the object, init measures the
 * picture and reads the plist, and initWithValues fills the fields through a TuningReader that
 * remembers the first missing key. An object that fails to load is released and not kept, so
 * callers have to be ready for null.
 */
#include "foundation/ConfigUtility.h"

#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace {

ConfigUtility* instance = nullptr;

constexpr const char* kTuningFile = "Config.plist";
constexpr const char* kMeasuringPicture = "example.png";

// Looks keys up in the tuning map; the first missing key is reported and
// fails the whole load.
class TuningReader {
public:
    // Keeps a reference, not a copy, so the map has to outlive the reader; initWithValues
    // satisfies this by using the reader within its own call.
    explicit TuningReader(const engine::ValueMap& values) : values_(values) {}

    void read(const char* key, float& field) { field = find(key).asFloat(); }
    void read(const char* key, int& field) { field = find(key).asInt(); }
    void read(const char* key, std::string& field) { field = find(key).asString(); }
    bool isComplete() const { return missingKey_.empty(); }

private:
    // Reports a gap without stopping: the caller gets an empty value, the remaining keys are still
    // read, and isComplete turns false. With two keys missing, the log names the one looked up
    // first.
    const engine::Value& find(const char* key)
    {
        // Static because the function returns a reference; a local value would be gone by the time
        // read converts it.
        static const engine::Value none;
        const auto found = values_.find(key);
        if (found != values_.end()) {
            return found->second;
        }
        if (missingKey_.empty()) {
            missingKey_ = key;
            engine::log("%s: required key \"%s\" is missing", kTuningFile, key);
        }
        return none;
    }

    const engine::ValueMap& values_;
    std::string missingKey_;
};

}  // namespace

ConfigUtility* ConfigUtility::getInstence()
{
    // The pointer is set after init has succeeded. After a failure it stays null, so the next call
    // runs the whole load again.
    if (instance == nullptr) {
        ConfigUtility* loaded = new ConfigUtility();
        if (!loaded->init()) {
            loaded->release();
            return nullptr;
        }
        instance = loaded;
    }
    return instance;
}

bool ConfigUtility::init()
{
    const engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage(kMeasuringPicture);
    if (picture == nullptr) {
        engine::log("%s: \"%s\" is missing, so there is no bubble radius", kTuningFile, kMeasuringPicture);
        return false;
    }
    return initWithValues(engine::FileUtils::getInstance()->getValueMapFromFile(kTuningFile),
                          picture->getContentSize().width);
}

bool ConfigUtility::initWithValues(const engine::ValueMap& values, float exampleContentWidth)
{
    TuningReader reader(values);
    reader.read("BulletSpeed", bulletSpeed);
    reader.read("HitShakeMaxLogicRange", hitShakeMaxLogicRange);
    reader.read("HitShakeMaxRange", hitShakeMaxRange);
    reader.read("HitShakeRangeFadeRate", hitShakeRangeFadeRate);
    reader.read("HitShakeMaxTime", hitShakeMaxTime);
    reader.read("HitShakeTimeFadeRate", hitShakeTimeFadeRate);
    reader.read("HitShakeMaxDelay", hitShakeMaxDelay);
    reader.read("HitShakeDelayFadeRate", hitShakeDelayFadeRate);
    reader.read("GridLabelFontSize", gridLabelFontSize);
    // The bubble covers 78 % of its picture; computed in double as the grid always was.
    ballRadius = static_cast<float>(static_cast<double>(exampleContentWidth) * 0.78 / 2.0);
    // Dividing by cos 30° makes three row units equal the height between two hexagonal rows. A
    // content width of 100 gives a radius of 39 and a row unit of about 22.52; three of them are
    // about 67.55, which is the bubble's width of 78 times cos 30°.
    rowUnit = static_cast<float>(static_cast<double>(ballRadius) / 0.8660254037844387 / 2.0);
    reader.read("TopPadding", topPadding);
    reader.read("BottomPadding", bottomPadding);
    reader.read("GroundTextureName", groundTextureName);
    reader.read("UseDoubleTexture0", useDoubleTexture0);
    reader.read("UseDoubleTexture1", useDoubleTexture1);
    reader.read("ColorfulBallColorInfo", colorfulBallColorInfo);
    reader.read("NormalLine", normalLine);
    reader.read("SlowLine", slowLine);
    reader.read("DeadLine", deadLine);
    reader.read("FastAreaSpeed", fastAreaSpeed);
    reader.read("NormalAreaSpeed", normalAreaSpeed);
    reader.read("SlowAreaSpeed", slowAreaSpeed);
    reader.read("SafeLinePlus", safeLinePlus);
    reader.read("SteelBallMaxLogicRange", steelBallMaxLogicRange);
    // A false result does not undo anything: the fields have already been overwritten, so the
    // object is not to be used then.
    return reader.isComplete();
}

bool ConfigUtility::isNull(const char* name) const
{
    return name != nullptr && std::strcmp(name, groundTextureName.c_str()) == 0;
}

bool ConfigUtility::haveDoubleTexture(const char* /*name*/) const
{
    return false;
}

bool ConfigUtility::isColorful(int color) const
{
    return color == colorfulBallColorInfo;
}
