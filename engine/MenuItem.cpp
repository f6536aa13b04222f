/*
 * Implements buttons in three layers: an item with a callback and its enabled and selected flags,
 * one that shows a single image node out of up to three according to those flags, and one that
 * loads the images from files. The create functions go through createItem, and each layer's
 * initializer ends in or starts with the one below it. A menu drives selected, unselected and
 * activate, and changing a flag or an image picks the visible image again.
 */
#include "engine/MenuItem.h"

#include <json/value.h>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

namespace {

// Makes an Item, runs the given member function on it with the forwarded arguments, and returns it
// autoreleased. When the initializer returns false, the half-made item is released and the caller
// gets null.
template <class Item, class Initializer, class... Arguments>
Item* createItem(Initializer initializer, Arguments&&... arguments)
{
    auto* item = new Item();
    if ((item->*initializer)(std::forward<Arguments>(arguments)...)) {
        item->autorelease();
        return item;
    }
    item->release();
    return nullptr;
}

}  // namespace

MenuItem* MenuItem::create(const Callback& callback)
{
    return createItem<MenuItem>(&MenuItem::initWithCallback, callback);
}

bool MenuItem::init()
{
    // The null becomes an empty callback, so activate does nothing until setCallback supplies one.
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(const Callback& callback)
{
    // Not the virtual init: a subclass's init may be the caller.
    if (!Node::init()) {
        return false;
    }
    // The position marks the item's centre, and the item scales and turns about it.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A button's images, numbers and stars fade and grey with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) {
        return;
    }
    // The callback may remove the item, its menu or the whole screen.
    const RefPtr<MenuItem> keepAlive(this);
    // The copy keeps the function object alive if the callback calls setCallback on this item,
    // which would otherwise destroy it in mid-call.
    const Callback callback = callback_;
    callback(this);
}

void MenuItem::selected()
{
    selected_ = true;
}

void MenuItem::unselected()
{
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const
{
    // The item is hit where it is drawn. At scale 2 under untransformed parents, a world point 150
    // to the right of the lower-left corner maps to local x 75, which is inside a width of 100.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

void MenuItem::addDumpFields(Json::Value& fields) const
{
    fields["item"] = getItemKind();
    fields["enabled"] = enabled_;
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const Callback& callback)
{
    return create(normalImage, selectedImage, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback)
{
    return createItem<MenuItemSprite>(&MenuItemSprite::initWithNormalSprite, normalImage, selectedImage,
                                      disabledImage, callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                          const Callback& callback)
{
    if (normalImage == nullptr) {
        log("MenuItemSprite: no normal image");
        return false;
    }
    if (!initWithCallback(callback)) {
        return false;
    }
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

// slot refers to one of the three image members, so assigning it changes that member. A null image
// just empties the slot. The slot is set before the visibility is worked out again, because that
// step reads the members.
void MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    // Without this check, setting the same image again would fail to add it, as it already has a
    // parent, then remove it and leave the slot pointing at a removed node.
    if (image == slot) {
        return;
    }
    if (image != nullptr) {
        // With its bottom-left corner at the origin, the image lies over the item's content
        // rectangle, which also starts at (0, 0).
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normalImage_, image);
    // Clearing the normal image keeps the last size, and with it the touch area.
    if (normalImage_ != nullptr) {
        setContentSize(normalImage_->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabledImage_, image);
}

void MenuItemSprite::selected()
{
    // The base call sets the flag that updateImagesVisibility reads, so it has to come first.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // One image shows at a time; without the image for a state the normal one stands in.
    Node* shown = normalImage_;
    // Disabled wins over pressed: an item disabled while still selected shows its disabled image,
    // or the normal one if it has none.
    if (!isEnabled() && disabledImage_ != nullptr) {
        shown = disabledImage_;
    } else if (isEnabled() && isSelected() && selectedImage_ != nullptr) {
        shown = selectedImage_;
    }
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
        }
    }
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback)
{
    return create(normalFile, selectedFile, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback)
{
    return createItem<MenuItemImage>(&MenuItemImage::initWithNormalImage, normalFile, selectedFile, disabledFile,
                                     callback);
}

bool MenuItemImage::initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, const Callback& callback)
{
    Sprite* images[3] = {nullptr, nullptr, nullptr};
    const std::string* files[3] = {&normalFile, &selectedFile, &disabledFile};
    for (int k = 0; k < 3; ++k) {
        // An empty name leaves its image null, which initWithNormalSprite accepts for the selected
        // and disabled images but not for the normal one.
        if (files[k]->empty()) {
            continue;
        }
        images[k] = Sprite::create(*files[k]);
        if (images[k] == nullptr) {
            log("MenuItemImage: no picture \"%s\"", files[k]->c_str());
            return false;
        }
    }
    return initWithNormalSprite(images[0], images[1], images[2], callback);
}

}  // namespace engine
