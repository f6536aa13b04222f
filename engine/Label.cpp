/*
 * Turns a label's text and font into placed letters, a content size and what a renderer draws. A
 * change of text, font or wrap width ends in layOut, which rebuilds the letters and line widths
 * and sets the size. Letters are stored from their line's start, so alignment enters only when
 * lineLeft and lineTop are read. A bitmap font is then drawn as quads on page pictures, a system
 * font as one texture. Both kinds of texture are made on first request, kept, and released by the
 * label.
 */
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include <json/value.h>

#include "engine/BMFontConfiguration.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SystemFont.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Utf8.h"

namespace engine {

namespace {

// The fixed headless metric of system fonts, in font sizes.
constexpr float kAsciiAdvance = 0.5f;
constexpr float kWideAdvance = 1.0f;
constexpr float kSystemLineHeight = 1.0f;

float contentScaleFactor()
{
    return Director::getInstance()->getContentScaleFactor();
}

// Frame pixels per design unit: system-font text is drawn at the resolution it shows at.
float framePixelsPerUnit()
{
    const Director* director = Director::getInstance();
    const float winWidth = director->getWinSize().width;
    // Before the window has a width the scale is 1, which avoids a division by zero. A frame 1920
    // wide showing 960 design units gives 2.
    return winWidth > 0.0f ? director->getFrameSize().width / winWidth : 1.0f;
}

// Gives up the label's reference and nulls the caller's pointer, so a second call on it does
// nothing.
void releaseTexture(Texture2D*& texture)
{
    if (texture != nullptr) {
        texture->release();
        texture = nullptr;
    }
}

}  // namespace

Label* Label::create()
{
    return createAndInit<Label>();
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth)
{
    auto* label = new Label();
    if (!label->init() || !label->setBMFontFilePath(fntFile)) {
        // The label is not in the autorelease pool yet, so its creation reference is dropped by
        // hand.
        label->release();
        return nullptr;
    }
    label->setAlignment(hAlignment);
    label->setMaxLineWidth(static_cast<float>(maxLineWidth));
    label->setString(text);
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    Label* label = create();
    if (label == nullptr) {
        return nullptr;
    }
    // The fields are written directly so that the text is laid out once, not once per setter. The
    // closing layOut also runs for an empty text, which setString would skip as unchanged; the
    // size must still come from the dimensions.
    label->fontKind_ = FontKind::System;
    label->systemFontName_ = fontName;
    label->systemFace_ = SystemFont::forName(fontName);
    label->systemFontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->setAlignment(hAlignment, vAlignment);
    label->text_ = text;
    label->layOut();
    return label;
}

Label::~Label()
{
    releaseTexture(textTexture_);
    for (auto& page : pageTextures_) {
        releaseTexture(page.second);
    }
}

bool Label::init()
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntFile)
{
    // Loaded into a local first: a failed load returns before any member changes.
    std::shared_ptr<const BMFontConfiguration> font = BMFontConfiguration::load(fntFile);
    if (font == nullptr) {
        return false;
    }
    bmFont_ = std::move(font);
    bmFontFile_ = fntFile;
    fontKind_ = FontKind::Bitmap;
    // Page numbers and missing glyphs belong to the old font. Without clearing them,
    // getPageTexture would go on returning the old font's pictures for the same numbers.
    for (auto& page : pageTextures_) {
        releaseTexture(page.second);
    }
    pageTextures_.clear();
    reportedMissingGlyphs_.clear();
    layOut();
    return true;
}

void Label::setSystemFontName(const std::string& fontName)
{
    systemFontName_ = fontName;
    systemFace_ = SystemFont::forName(fontName);
    // Only a label without a font becomes a system-font label here; a bitmap label stores the name
    // and face but keeps its bitmap font.
    if (fontKind_ == FontKind::None) {
        fontKind_ = FontKind::System;
    }
    layOut();
}

void Label::setSystemFontSize(float fontSize)
{
    systemFontSize_ = fontSize;
    if (fontKind_ == FontKind::None) {
        fontKind_ = FontKind::System;
        // A label given only a size has no face yet, so it is looked up under the current name.
        systemFace_ = SystemFont::forName(systemFontName_);
    }
    layOut();
}

void Label::setString(const std::string& text)
{
    // Screens rewrite their counters every frame; the same text needs no new layout.
    if (text == text_) {
        return;
    }
    text_ = text;
    layOut();
}

void Label::setDimensions(float width, float height)
{
    dimensions_ = Size(width, height);
    layOut();
}

void Label::setMaxLineWidth(float maxLineWidth)
{
    maxLineWidth_ = maxLineWidth;
    layOut();
}

// Needs a font: with kind None it would reach the null bmFont_. layOut returns early in that case.
bool Label::advanceOf(char32_t codePoint, float& advance) const
{
    if (fontKind_ == FontKind::System) {
        advance = systemFace_ != nullptr ? systemFace_->advanceOf(codePoint, systemFontSize_)
                                         : systemFontSize_ * (codePoint < 0x80 ? kAsciiAdvance : kWideAdvance);
        return true;
    }
    const BMFontGlyph* glyph = bmFont_->findGlyph(codePoint);
    if (glyph == nullptr) {
        return false;
    }
    advance = static_cast<float>(glyph->xAdvance) / contentScaleFactor();
    return true;
}

float Label::lineHeight() const
{
    if (fontKind_ == FontKind::System) {
        return systemFace_ != nullptr ? systemFace_->lineHeight(systemFontSize_) : systemFontSize_ * kSystemLineHeight;
    }
    return static_cast<float>(bmFont_->getLineHeight()) / contentScaleFactor();
}

void Label::layOut()
{
    letters_.clear();
    lineWidths_.clear();
    // The drawn text is stale from here on; getTextTexture draws it anew when next asked.
    releaseTexture(textTexture_);
    if (fontKind_ == FontKind::None) {
        lineCount_ = 0;
        return;
    }
    // A fixed width wins over the maximum line width; when neither is positive, only newlines
    // break lines.
    const float wrapWidth = dimensions_.width > 0.0f ? dimensions_.width : maxLineWidth_;
    const std::u32string codePoints = decodeUtf8(text_);
    float lineWidth = 0.0f;
    const auto breakLine = [&] {
        lineWidths_.push_back(lineWidth);
        lineWidth = 0.0f;
    };
    for (const char32_t codePoint : codePoints) {
        if (codePoint == U'\n') {
            breakLine();
            continue;
        }
        float advance = 0.0f;
        if (!advanceOf(codePoint, advance)) {
            reportMissingGlyph(codePoint);
            continue;
        }
        // The test for a non-empty line lets a character wider than the wrap width stand alone,
        // instead of leaving an empty line before it.
        if (wrapWidth > 0.0f && lineWidth > 0.0f && lineWidth + advance > wrapWidth) {
            breakLine();
        }
        // The widths pushed so far count the finished lines, so their number is the index of the
        // current one.
        letters_.push_back({codePoint, lineWidth, static_cast<int>(lineWidths_.size())});
        lineWidth += advance;
    }
    // Closes the last line. Empty text has no lines, while text ending in a newline gets a final
    // line of width 0.
    if (!codePoints.empty()) {
        breakLine();
    }
    lineCount_ = static_cast<int>(lineWidths_.size());
    const float widest = lineWidths_.empty() ? 0.0f : *std::max_element(lineWidths_.begin(), lineWidths_.end());
    const float height = static_cast<float>(lineCount_) * lineHeight();
    setContentSize(Size(dimensions_.width > 0.0f ? dimensions_.width : widest,
                        dimensions_.height > 0.0f ? dimensions_.height : height));
}

// In a label 200 wide, a line of 120 leaves 80 spare: it starts at 0, 40 or 80 for left, centre or
// right. The line must be an index into lineWidths_.
float Label::lineLeft(int line) const
{
    const float spare = getContentSize().width - lineWidths_[static_cast<std::size_t>(line)];
    switch (hAlignment_) {
    case TextHAlignment::LEFT:
        return 0.0f;
    case TextHAlignment::CENTER:
        return spare / 2.0f;
    case TextHAlignment::RIGHT:
        return spare;
    }
    return 0.0f;
}

float Label::lineTop(int line) const
{
    const float spare = getContentSize().height - static_cast<float>(lineCount_) * lineHeight();
    float top = getContentSize().height - static_cast<float>(line) * lineHeight();
    if (vAlignment_ == TextVAlignment::CENTER) {
        top -= spare / 2.0f;
    } else if (vAlignment_ == TextVAlignment::BOTTOM) {
        top -= spare;
    }
    return top;
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Letter positions don't depend on alignment, so no new layout is needed, but the drawn
    // texture has the old alignment baked in.
    releaseTexture(textTexture_);
}

std::vector<Label::GlyphQuad> Label::getGlyphQuads() const
{
    std::vector<GlyphQuad> quads;
    if (fontKind_ != FontKind::Bitmap) {
        return quads;
    }
    const float scale = contentScaleFactor();
    quads.reserve(letters_.size());
    for (const PlacedLetter& letter : letters_) {
        // Not null: layOut keeps only characters that have a glyph, and a change of bitmap font
        // lays the text out again.
        const BMFontGlyph* glyph = bmFont_->findGlyph(letter.codePoint);
        const float width = static_cast<float>(glyph->width) / scale;
        const float height = static_cast<float>(glyph->height) / scale;
        const float left = lineLeft(letter.line) + letter.x + static_cast<float>(glyph->xOffset) / scale;
        // The glyph's yOffset runs down from the line's top, hence the subtraction; the
        // rectangle's origin is its bottom left corner.
        const float top = lineTop(letter.line) - static_cast<float>(glyph->yOffset) / scale;
        quads.push_back({Rect(left, top - height, width, height),
                         Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                              static_cast<float>(glyph->width), static_cast<float>(glyph->height)),
                         glyph->page});
    }
    return quads;
}

Texture2D* Label::getPageTexture(int page) const
{
    const auto cached = pageTextures_.find(page);
    if (cached != pageTextures_.end()) {
        return cached->second;
    }
    Texture2D* texture = nullptr;
    const auto file = bmFont_->getPageFiles().find(page);
    if (file != bmFont_->getPageFiles().end()) {
        // Page pictures are named from the font file's folder.
        const std::string fontPath = FileUtils::getInstance()->fullPathForFilename(bmFontFile_);
        // Keeps the slash: "fonts/a.fnt" gives "fonts/". Without a slash, npos + 1 wraps to 0 and
        // the folder is empty.
        const std::string folder = fontPath.substr(0, fontPath.rfind('/') + 1);
        texture = TextureCache::getInstance()->addImage(folder + file->second);
    }
    if (texture != nullptr) {
        texture->retain();
    }
    // A null is stored too, so a missing picture is not looked up again until the font is set
    // anew.
    pageTextures_[page] = texture;
    return texture;
}

Texture2D* Label::getTextTexture() const
{
    const float scale = framePixelsPerUnit();
    // The texture fits one scale only; when the frame's resolution changes, the text is drawn
    // again.
    if (textTexture_ != nullptr && textTextureScale_ == scale) {
        return textTexture_;
    }
    releaseTexture(textTexture_);
    const Size& size = getContentSize();
    // Rounded up so that a fraction of a pixel at the edge is not cut off.
    const int width = static_cast<int>(std::ceil(size.width * scale));
    const int height = static_cast<int>(std::ceil(size.height * scale));
    if (fontKind_ != FontKind::System || systemFace_ == nullptr || letters_.empty() || width <= 0 || height <= 0) {
        return nullptr;
    }
    Image image(width, height);
    const float ascender = systemFace_->ascender(systemFontSize_);
    for (const PlacedLetter& letter : letters_) {
        const float penX = (lineLeft(letter.line) + letter.x) * scale;
        const float baselineY = (size.height - lineTop(letter.line) + ascender) * scale;
        systemFace_->drawGlyph(letter.codePoint, systemFontSize_ * scale, penX, baselineY, image);
    }
    auto* texture = new Texture2D();
    texture->initWithImage(std::move(image), "label:" + text_);
    // The label keeps the reference that came with new, so there is no retain here.
    textTexture_ = texture;
    textTextureScale_ = scale;
    return textTexture_;
}

void Label::reportMissingGlyph(char32_t codePoint)
{
    // Once per character and font, however often the text changes.
    if (reportedMissingGlyphs_.insert(codePoint).second) {
        log("Label: font \"%s\" has no glyph for U+%04X; skipped", bmFontFile_.c_str(),
            static_cast<unsigned>(codePoint));
    }
}

void Label::addDumpFields(Json::Value& fields) const
{
    fields["text"] = text_;
    // Each line's own extent (left, bottom, width, height), narrower than the
    // content size of a label laid out in fixed dimensions: where the
    // letters can be.
    Json::Value lines(Json::arrayValue);
    for (int line = 0; line < lineCount_; ++line) {
        Json::Value box(Json::arrayValue);
        box.append(lineLeft(line));
        // lineTop gives the upper edge; the dumped box starts at the lower one.
        box.append(lineTop(line) - lineHeight());
        box.append(lineWidths_[static_cast<std::size_t>(line)]);
        box.append(lineHeight());
        lines.append(box);
    }
    fields["lines"] = lines;
    if (fontKind_ == FontKind::Bitmap) {
        fields["font"] = bmFontFile_;
    } else if (fontKind_ == FontKind::System) {
        fields["font"] = systemFontName_;
        fields["fontSize"] = systemFontSize_;
    }
}

}  // namespace engine
