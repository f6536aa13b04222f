#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

// A button of a Menu. The menu selects it while a touch is on it and
// activates it when the touch ends there; activation calls the callback with
// the item, only while the item is enabled. An item without a callback does
// nothing when tapped. Bind extra arguments with std::bind or a lambda.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    bool init() override;
    bool initWithCallback(const Callback& callback);

    void setCallback(const Callback& callback) { callback_ = callback; }
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Whether a world point lies on the item's content, through every transform above it.
    bool containsWorldPoint(const Vec2& worldPoint) const;

    std::string getDumpKind() const override { return "menu item"; }
    void addDumpFields(Json::Value& fields) const override;

    MenuItem() = default;

protected:
    ~MenuItem() override = default;
    // The item kind the scene dump shows.
    virtual std::string getItemKind() const { return "MenuItem"; }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item drawn by up to three nodes: the normal image, shown while pressed
// in place of the normal one when given, and shown while disabled when given.
// Its size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const Callback& callback = nullptr);
    // The normal image is required; the others may be null.
    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage, const Callback& callback);

    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemSprite() = default;

protected:
    ~MenuItemSprite() override = default;
    std::string getItemKind() const override { return "MenuItemSprite"; }

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// A sprite item made from picture files; "" names no image.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const Callback& callback = nullptr);
    // False, with a log line, when a named picture is missing.
    bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                             const std::string& disabledFile, const Callback& callback);

    MenuItemImage() = default;

protected:
    ~MenuItemImage() override = default;
    std::string getItemKind() const override { return "MenuItemImage"; }
};

}  // namespace engine
