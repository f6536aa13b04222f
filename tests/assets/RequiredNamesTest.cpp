/*
 * Checks a list of names, one to a line with its kind first, against the generated resource tree.
 * The frame names of the sheets under iphone-hd are gathered once, before the list is read; each
 * line is then split into fields and goes to the check for its kind. Some kinds are found through
 * the search folders and parsed, others have to sit in one fixed folder. A failed EXPECT lets the
 * run go on to the next line, while a failed ASSERT ends the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "AssetManifest.h"
#include "AssetPaths.h"
#include "BitmapFont.h"
#include "PngPicture.h"
#include "ResourceTree.h"
#include "SpriteSheet.h"

namespace {

bool isFile(const std::string& path) { return std::filesystem::is_regular_file(path); }

// Every frame of every sprite sheet in the tree, as the frame cache would hold them.
std::set<std::string> framesOfTheTree(const ResourceTree& tree)
{
    std::set<std::string> frames;
    for (const std::string& relative : tree.filesUnder("iphone-hd")) {
        if (std::filesystem::path(relative).extension() != ".plist") {
            continue;
        }
        // A fresh sheet for each file, because load adds to the frames a sheet already holds.
        // After a failed load the frames read up to that point still go into the set.
        SpriteSheet sheet;
        std::string error;
        EXPECT_TRUE(sheet.load(tree.root() + "/" + relative, error)) << error;
        for (const auto& entry : sheet.frames()) {
            frames.insert(entry.first);
        }
    }
    return frames;
}

}  // namespace

TEST(AssetRequiredNames, EveryNameTheGameAsksForIsInTheTree)
{
    const ResourceTree tree(generatedTree());
    const std::set<std::string> frames = framesOfTheTree(tree);
    std::ifstream in(assetSource("required-names.txt"));
    ASSERT_TRUE(in) << "no list of required names";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = AssetManifest::splitFields(line);
        // The empty test has to come first: f[0] exists only when the line gave a field.
        if (f.empty() || f[0][0] == '#') {
            continue;
        }
        ASSERT_GE(f.size(), 2u) << line;
        const std::string& kind = f[0];
        const std::string& name = f[1];
        std::string error;
        ++checked;
        if (kind == "picture") {
            PngPicture png;
            EXPECT_TRUE(png.load(tree.find(name), error)) << line << ": " << error;
        } else if (kind == "frame") {
            EXPECT_TRUE(frames.count(name)) << line << ": in no sprite sheet";
        } else if (kind == "sheet") {
            SpriteSheet sheet;
            EXPECT_TRUE(sheet.load(tree.find(name), error)) << line << ": " << error;
        } else if (kind == "font") {
            BitmapFont font;
            ASSERT_TRUE(font.load(tree.find(name), error)) << line << ": " << error;
            // The third field is optional; without it missingOf is asked about an empty text.
            EXPECT_EQ(font.missingOf(f.size() > 2 ? f[2] : std::string()), "") << line;
        } else if (kind == "sound") {
            EXPECT_TRUE(isFile(tree.root() + "/soundMp3/" + name)) << line;
        } else if (kind == "animation") {
            EXPECT_TRUE(isFile(tree.root() + "/aniFile/" + name)) << line;
        } else if (kind == "list") {
            EXPECT_TRUE(isFile(tree.root() + "/jsonFile/" + name)) << line;
        } else if (kind == "data" || kind == "guide") {
            EXPECT_TRUE(isFile(tree.root() + "/" + name)) << line;
        } else if (kind == "maps") {
            ASSERT_EQ(f.size(), 3u) << line;
            // Both ends are included: fields 3 and 5 check maps/3, maps/4 and maps/5. std::stoi
            // throws on a field that does not begin with a number.
            for (int level = std::stoi(f[1]); level <= std::stoi(f[2]); ++level) {
                EXPECT_TRUE(isFile(tree.root() + "/maps/" + std::to_string(level))) << "map " << level;
            }
        } else if (kind == "particles") {
            std::string text;
            ASSERT_TRUE(ResourceTree::readText(tree.find(name), text)) << line;
            // A literal search: white space between the key and its value element makes it fail.
            EXPECT_NE(text.find("<key>maxParticles</key><integer>"), std::string::npos) << line;
            const std::string textureKey = "<key>textureFileName</key><string>";
            const std::size_t texture = text.find(textureKey);
            ASSERT_NE(texture, std::string::npos) << line;
            // Just past the opening tag, so the file name runs from here up to the next angle
            // bracket.
            const std::size_t start = texture + textureKey.size();
            PngPicture png;
            EXPECT_TRUE(png.load(tree.find(text.substr(start, text.find('<', start) - start)), error))
                << line << ": " << error;
        } else {
            ADD_FAILURE() << "unknown kind in: " << line;
        }
    }
    // A list of nothing but comments and blank lines would otherwise pass.
    EXPECT_GT(checked, 0);
}
