/*
 * Points the engine's shared FileUtils at a temporary folder and fills that folder with copied
 * fixtures, plain text and generated pictures. The constructor has to run before a test asks the
 * engine for a file, since it changes the root of the one FileUtils instance. The writing methods
 * can be const because they change files on disk, not the object.
 */
#include "ResourceFolder.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/FileUtils.h"

namespace fs = std::filesystem;

ResourceFolder::ResourceFolder()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(folder_.path());
    files->setSearchPaths({});
}

void ResourceFolder::copyFixture(const std::string& name) const
{
    fs::copy_file(fs::path(QF_TEST_DATA_DIR) / "data" / name, folder_.file(name), fs::copy_options::overwrite_existing);
}

void ResourceFolder::writeText(const std::string& name, const std::string& text) const
{
    folder_.write(name, text);
}

void ResourceFolder::writePng(const std::string& name, int width, int height) const
{
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen((folder_.file(name)).c_str(), "wb"), std::fclose);
    if (!file) {
        throw std::runtime_error("cannot write " + name);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed on " + name);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // RGBA at 8 bits takes four bytes a pixel, so a 12-pixel row is 48 bytes. With 0xff in each
    // byte the pixels are opaque white, and one buffer serves for all rows.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4, 0xff);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}
