#include "engine/Label.h"

#include <algorithm>

#include <json/value.h>

#include "engine/BMFontConfiguration.h"
#include "engine/Director.h"
#include "engine/Log.h"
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
    label->fontKind_ = FontKind::System;
    label->systemFontName_ = fontName;
    label->systemFontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->setAlignment(hAlignment, vAlignment);
    label->text_ = text;
    label->layOut();
    return label;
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
    std::shared_ptr<const BMFontConfiguration> font = BMFontConfiguration::load(fntFile);
    if (font == nullptr) {
        return false;
    }
    bmFont_ = std::move(font);
    bmFontFile_ = fntFile;
    fontKind_ = FontKind::Bitmap;
    reportedMissingGlyphs_.clear();
    layOut();
    return true;
}

void Label::setSystemFontName(const std::string& fontName)
{
    systemFontName_ = fontName;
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

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
}

bool Label::advanceOf(char32_t codePoint, float& advance) const
{
    if (fontKind_ == FontKind::System) {
        advance = systemFontSize_ * (codePoint < 0x80 ? kAsciiAdvance : kWideAdvance);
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
        return systemFontSize_ * kSystemLineHeight;
    }
    return static_cast<float>(bmFont_->getLineHeight()) / contentScaleFactor();
}

void Label::layOut()
{
    if (fontKind_ == FontKind::None) {
        lineCount_ = 0;
        return;
    }
    const float wrapWidth = dimensions_.width > 0.0f ? dimensions_.width : maxLineWidth_;
    const std::u32string codePoints = decodeUtf8(text_);
    float widest = 0.0f;
    float lineWidth = 0.0f;
    int lines = codePoints.empty() ? 0 : 1;
    for (const char32_t codePoint : codePoints) {
        if (codePoint == U'\n') {
            widest = std::max(widest, lineWidth);
            lineWidth = 0.0f;
            ++lines;
            continue;
        }
        float advance = 0.0f;
        if (!advanceOf(codePoint, advance)) {
            reportMissingGlyph(codePoint);
            continue;
        }
        if (wrapWidth > 0.0f && lineWidth > 0.0f && lineWidth + advance > wrapWidth) {
            widest = std::max(widest, lineWidth);
            lineWidth = 0.0f;
            ++lines;
        }
        lineWidth += advance;
    }
    widest = std::max(widest, lineWidth);
    lineCount_ = lines;
    const float height = static_cast<float>(lines) * lineHeight();
    setContentSize(Size(dimensions_.width > 0.0f ? dimensions_.width : widest,
                        dimensions_.height > 0.0f ? dimensions_.height : height));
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
    if (fontKind_ == FontKind::Bitmap) {
        fields["font"] = bmFontFile_;
    } else if (fontKind_ == FontKind::System) {
        fields["font"] = systemFontName_;
        fields["fontSize"] = systemFontSize_;
    }
}

}  // namespace engine
