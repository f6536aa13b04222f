/*
 * Turns touches into selection and activation of menu items. initWithArray adds the items and
 * binds a swallowing listener to the four touch handlers, which share tracking_ and selectedItem_.
 * A claimed touch sets tracking_, moves repeat the hit test and shift the selection, and the end
 * of the touch clears both before it activates the item. While tracking_ is set, selectedItem_ may
 * still be null, because the touch can slide off the items and come back.
 */
#include "engine/Menu.h"

#include <vector>

#include <json/value.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace engine {

Menu* Menu::createWithList(std::initializer_list<MenuItem*> items)
{
    Vector<MenuItem*> list;
    for (MenuItem* item : items) {
        if (item == nullptr) {
            break;
        }
        list.pushBack(item);
    }
    return createWithArray(list);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    // The object was not autoreleased yet, so release drops the reference that creation gave it.
    menu->release();
    return nullptr;
}

Menu* Menu::createWithItem(MenuItem* item)
{
    // A null item ends the list at once, so the result is an empty menu.
    return createWithList({item});
}

bool Menu::init()
{
    return initWithArray(Vector<MenuItem*>());
}

bool Menu::initWithArray(const Vector<MenuItem*>& items)
{
    // Not the virtual init: a subclass's init may be the caller.
    if (!Layer::init()) {
        return false;
    }
    const Size window = Director::getInstance()->getWinSize();
    setPosition(Vec2(window.width / 2.0f, window.height / 2.0f));
    for (MenuItem* item : items) {
        addChild(item);
    }
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void Menu::removeChild(Node* child, bool cleanup)
{
    // The removal may destroy the item, so later touch events must not reach it through the
    // selection. tracking_ stays set, and the touch can still move on to another item.
    if (child != nullptr && child == selectedItem_) {
        selectedItem_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit()
{
    // Leaving the scene ends the tracking here, so a later move, end or cancel of the same touch
    // returns early.
    if (tracking_) {
        if (selectedItem_ != nullptr) {
            selectedItem_->unselected();
            selectedItem_ = nullptr;
        }
        tracking_ = false;
    }
    Layer::onExit();
}

bool Menu::isShownWithAncestors() const
{
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const
{
    const Vector<Node*>& children = getChildren();
    // Walks from the last child to the first, the reverse of the drawing order, so the item drawn
    // on top wins where two overlap.
    for (auto child = children.end(); child != children.begin();) {
        --child;
        auto* item = dynamic_cast<MenuItem*>(*child);
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

void Menu::selectItem(MenuItem* item)
{
    selectedItem_ = item;
    if (item != nullptr) {
        item->selected();
    }
}

bool Menu::onTouchBegan(Touch* touch, Event* /*event*/)
{
    // A second touch is refused while one is tracked, because there is only one selectedItem_ to
    // follow it with.
    if (tracking_ || !enabled_ || !isShownWithAncestors()) {
        return false;
    }
    MenuItem* item = getItemForTouch(touch);
    if (item == nullptr) {
        return false;
    }
    tracking_ = true;
    selectItem(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* /*event*/)
{
    if (!tracking_) {
        return;
    }
    MenuItem* item = getItemForTouch(touch);
    // Covers both staying on one item and staying off the items. Sliding off selects null, and
    // sliding back selects the item again.
    if (item == selectedItem_) {
        return;
    }
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
    }
    selectItem(item);
}

void Menu::onTouchEnded(Touch* /*touch*/, Event* /*event*/)
{
    if (!tracking_) {
        return;
    }
    // Tracking and selection are cleared before the callback runs, so if it removes this menu,
    // onExit finds nothing to undo.
    tracking_ = false;
    // The item's callback may close the popup this menu belongs to, and go on
    // using the popup's members: the menu and every node above it live until it returns.
    std::vector<RefPtr<Node>> keepAlive;
    for (Node* node = this; node != nullptr; node = node->getParent()) {
        keepAlive.emplace_back(node);
    }
    const RefPtr<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    // Null when the touch ended away from the items: nothing is activated then.
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch* /*touch*/, Event* /*event*/)
{
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    if (selectedItem_ != nullptr) {
        selectedItem_->unselected();
        selectedItem_ = nullptr;
    }
}

void Menu::addDumpFields(Json::Value& fields) const
{
    fields["enabled"] = enabled_;
}

}  // namespace engine
