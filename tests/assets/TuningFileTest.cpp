/*
 * Checks the generated Config.plist, first its shape and then whether its numbers make sense
 * together. readTuning turns the key and value pairs into a map, anew for each test, and number
 * converts an entry's text when asked. The first test looks at keys and element types; the second
 * compares values with each other and with a ball radius taken from example.png.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <map>

#include "AssetPaths.h"
#include "PngPicture.h"
#include "ResourceTree.h"

namespace {

struct Entry {
    std::string element;  // real, integer or string
    std::string text;
    int count = 0;
};

std::map<std::string, Entry> readTuning()
{
    std::map<std::string, Entry> entries;
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file((generatedTree() + "/Config.plist").c_str());
    // An ASSERT needs a function that returns void, so a failed parse is only recorded here and
    // the loop runs on what the document holds.
    EXPECT_TRUE(parsed) << parsed.description();
    for (pugi::xml_node key = document.child("plist").child("dict").child("key"); key;
         key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        // A repeated key lands in the same entry: its element and text are overwritten and count
        // goes to 2, which shows a duplicate the map alone would hide.
        Entry& entry = entries[key.text().get()];
        entry.element = value.name();
        entry.text = value.text().get();
        ++entry.count;
    }
    return entries;
}

// A missing key reads as 0, and so does text that is not a number. A bound that admits 0 therefore
// cannot show that a key is absent; the first test does that.
double number(const std::map<std::string, Entry>& tuning, const char* key)
{
    const auto it = tuning.find(key);
    return it == tuning.end() ? 0.0 : std::strtod(it->second.text.c_str(), nullptr);
}

}  // namespace

TEST(AssetTuningFile, HoldsEveryKeyOnceWithAValueOfItsKind)
{
    // The keys in the order the game reads them; 'f' float, 'i' int, 's' text.
    const std::vector<std::pair<const char*, char>> keys = {
        {"BulletSpeed", 'f'},         {"HitShakeMaxLogicRange", 'f'}, {"HitShakeMaxRange", 'f'},
        {"HitShakeRangeFadeRate", 'f'}, {"HitShakeMaxTime", 'f'},    {"HitShakeTimeFadeRate", 'f'},
        {"HitShakeMaxDelay", 'f'},    {"HitShakeDelayFadeRate", 'f'}, {"GridLabelFontSize", 'f'},
        {"TopPadding", 'f'},          {"BottomPadding", 'f'},          {"GroundTextureName", 's'},
        {"UseDoubleTexture0", 's'},   {"UseDoubleTexture1", 's'},      {"ColorfulBallColorInfo", 'i'},
        {"NormalLine", 'f'},          {"SlowLine", 'f'},               {"DeadLine", 'f'},
        {"FastAreaSpeed", 'f'},       {"NormalAreaSpeed", 'f'},        {"SlowAreaSpeed", 'f'},
        {"SafeLinePlus", 'i'},        {"SteelBallMaxLogicRange", 'i'},
    };
    const std::map<std::string, Entry> tuning = readTuning();
    // Together with the lookups below, an equal size means the file holds these keys and no
    // others.
    EXPECT_EQ(tuning.size(), keys.size()) << "keys beyond the ones the game reads";
    for (const auto& [key, kind] : keys) {
        const auto it = tuning.find(key);
        ASSERT_NE(it, tuning.end()) << key << " is missing: the game cannot start without it";
        EXPECT_EQ(it->second.count, 1) << key;
        if (kind == 's') {
            EXPECT_EQ(it->second.element, "string") << key;
            continue;
        }
        char* end = nullptr;
        std::strtod(it->second.text.c_str(), &end);
        // end stays at the start when nothing was converted and stops short of the terminator at
        // trailing text: "1.5" passes, "" and "12px" fail.
        EXPECT_TRUE(end != it->second.text.c_str() && *end == '\0') << key << " is not a number";
        if (kind == 'i') {
            EXPECT_EQ(it->second.element, "integer") << key;
        } else {
            EXPECT_TRUE(it->second.element == "real" || it->second.element == "integer") << key;
        }
    }
}

TEST(AssetTuningFile, ValuesFitTheBoardAndTheScreen)
{
    const std::map<std::string, Entry> t = readTuning();
    PngPicture example;
    std::string error;
    ASSERT_TRUE(example.load(ResourceTree(generatedTree()).find("example.png"), error)) << error;
    // A picture 100 wide gives 100 / 2 * 0.78 / 2 = 19.5.
    const double radius = example.width() / 2.0 * 0.78 / 2;  // design units
    const double height = 480;                               // the design height
    const double step = 0.01667;

    // at throws on a missing key, where number would give 0.
    ASSERT_EQ(t.at("GroundTextureName").text, "Nd0");
    EXPECT_EQ(number(t, "ColorfulBallColorInfo"), 7) << "the colour ball is meant to be wild";

    // A sub-step well under R, so a contact tested at 2 R is never jumped.
    EXPECT_GT(number(t, "BulletSpeed"), 0);
    // With a radius of 19.5 the limit is 11.7 a step, which allows a BulletSpeed of about 701.
    EXPECT_LE(number(t, "BulletSpeed") * step, 0.6 * radius);

    const double normal = number(t, "NormalLine"), slow = number(t, "SlowLine"), dead = number(t, "DeadLine");
    EXPECT_TRUE(0.23 < normal && normal < slow && slow < dead && dead < 1) << normal << " " << slow << " " << dead;

    // The gun, the next ball and its tap area lie below the dead line and on screen.
    const double gunY = number(t, "BottomPadding") / 2.133;
    const double nextY = gunY + 19.48;
    EXPECT_GE(gunY, radius);
    // 1 - dead is the share of the height below the dead line. With dead at 0.8 that is 96 units,
    // and with a radius of 19.5 nextY has to stay under 96 - 15.015 = 80.985.
    EXPECT_GT(height * (1 - dead), nextY + 0.77 * radius);

    const double normalSpeed = number(t, "NormalAreaSpeed"), slowSpeed = number(t, "SlowAreaSpeed");
    EXPECT_TRUE(0 < slowSpeed && slowSpeed <= normalSpeed && normalSpeed < 16) << normalSpeed << " " << slowSpeed;

    EXPECT_GE(static_cast<int>(number(t, "HitShakeMaxLogicRange")), 2) << "below 2 nothing ever shakes";
    // The cast drops a fraction, so 4.9 counts as 4; the range must then be above 3 * (4 - 2) = 6.
    EXPECT_GT(number(t, "HitShakeMaxRange"), 3 * (static_cast<int>(number(t, "HitShakeMaxLogicRange")) - 2))
        << "the farthest shaken ring would move backwards";
    EXPECT_GE(number(t, "SafeLinePlus"), 0);
    EXPECT_GE(number(t, "SteelBallMaxLogicRange"), 1);
}
