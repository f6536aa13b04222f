/*
 * Writes a tuning file and a small picture into a folder, then loads the tuning from there. The
 * engine's resource root should already point to that folder, as makeFuzzWorkFolder arranges,
 * because the loading call is given no path.
 */
#include "BoardResources.h"

#include <cstdlib>
#include <fstream>

#include "foundation/ConfigUtility.h"

namespace {

// The keys the tuning requires; the board reads only a few of them.
const char* const kTuning = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>BulletSpeed</key><real>540</real>
<key>HitShakeMaxLogicRange</key><real>3</real>
<key>HitShakeMaxRange</key><real>6</real>
<key>HitShakeRangeFadeRate</key><real>0.5</real>
<key>HitShakeMaxTime</key><real>0.2</real>
<key>HitShakeTimeFadeRate</key><real>0.5</real>
<key>HitShakeMaxDelay</key><real>1</real>
<key>HitShakeDelayFadeRate</key><real>0.5</real>
<key>GridLabelFontSize</key><real>12</real>
<key>TopPadding</key><real>0</real>
<key>BottomPadding</key><real>130</real>
<key>GroundTextureName</key><string>Nd0</string>
<key>UseDoubleTexture0</key><string>none</string>
<key>UseDoubleTexture1</key><string>none</string>
<key>ColorfulBallColorInfo</key><integer>7</integer>
<key>NormalLine</key><real>0.4</real>
<key>SlowLine</key><real>0.62</real>
<key>DeadLine</key><real>0.78</real>
<key>FastAreaSpeed</key><real>16</real>
<key>NormalAreaSpeed</key><real>3</real>
<key>SlowAreaSpeed</key><real>1.5</real>
<key>SafeLinePlus</key><integer>2</integer>
<key>SteelBallMaxLogicRange</key><integer>6</integer>
</dict></plist>
)";

// An 8 x 8 picture to measure the bubble by: only its width matters here.
const unsigned char kMeasuringPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x06, 0x00, 0x00, 0x00, 0xc4, 0x0f, 0xbe, 0x8b, 0x00, 0x00, 0x00, 0x12, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x68, 0x68, 0x68, 0xf8, 0x8f, 0x0f, 0x33, 0x8c, 0x0c, 0x05, 0x00, 0x35, 0x36,
    0x9f, 0xc1, 0x73, 0x60, 0x90, 0xb9, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The size is passed in because the picture contains zero bytes, where a search for the end of a
// string would stop early.
void writeFile(const std::string& path, const char* bytes, std::size_t size)
{
    // A failed write is not reported here.
    std::ofstream(path, std::ios::binary).write(bytes, static_cast<std::streamsize>(size));
}

}  // namespace

// The root needs its final slash, since the file names are simply appended to it.
void writeBoardResources(const std::string& root)
{
    writeFile(root + "Config.plist", kTuning, std::string(kTuning).size());
    // sizeof gives the full byte count because kMeasuringPicture is an array here, not a pointer.
    writeFile(root + "example.png", reinterpret_cast<const char*>(kMeasuringPicture), sizeof kMeasuringPicture);
    // This comes after the writes, because the tuning must be on disk when it is loaded. Stopping
    // at once keeps a fuzzer from running on without it.
    if (!ConfigUtility::getInstence()) {
        std::abort();
    }
}
