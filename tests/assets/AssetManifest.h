#pragma once

#include <string>
#include <vector>

// The resource manifest (assets/manifest.txt) as the tests need it: what each
// picture, sheet frame, font and sound is, and where it belongs in the tree.
class AssetManifest {
public:
    struct Picture {
        std::string name;
        std::string folder;
        int width = 0;
        int height = 0;
        std::string shape;
        std::vector<std::string> arguments;
    };
    struct Sheet {
        std::string name;
        std::string folder;
        std::vector<Picture> frames;
    };
    struct Font {
        std::string name;
        std::string folder;
        int height = 0;
        std::string glyphs;
    };
    struct Sound {
        std::string name;
        std::string folder;
    };

    // Reads the file; on a malformed line returns false and names it in `error`.
    bool load(const std::string& path, std::string& error);

    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<Sheet>& sheets() const { return sheets_; }
    const std::vector<Font>& fonts() const { return fonts_; }
    const std::vector<Sound>& sounds() const { return sounds_; }

    // Splits a line like a shell does: spaces separate, double quotes keep them.
    static std::vector<std::string> splitFields(const std::string& line);

private:
    std::vector<Picture> pictures_;
    std::vector<Sheet> sheets_;
    std::vector<Font> fonts_;
    std::vector<Sound> sounds_;
};
