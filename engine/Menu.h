#pragma once

#include <initializer_list>

#include "engine/Layer.h"
#include "engine/Vector.h"

namespace engine {

class Event;
class MenuItem;
class Touch;

// A layer of menu items that takes touches by scene-graph priority. It claims
// (and swallows) a touch only when the touch starts on an enabled, visible
// item while the menu is enabled and neither it nor an ancestor is hidden; the
// item is selected while the touch stays on it and activated when it ends there.
// Like a layer it covers the window; it starts at the window's centre.
class Menu : public Layer {
public:
    // The items up to the first null: create(a, b, c) or create(a, b, nullptr).
    template <class... Items>
    static Menu* create(Items... items)
    {
        return createWithList({static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithList(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const Vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void removeChild(Node* child, bool cleanup = true) override;
    void onExit() override;

    std::string getDumpKind() const override { return "menu"; }
    void addDumpFields(Json::Value& fields) const override;

    Menu() = default;

protected:
    // The node takes its listener off the dispatcher.
    ~Menu() override = default;

    // The menu's own listener is bound to these.
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    bool isShownWithAncestors() const;
    // The front-most enabled, visible item under the point, or null.
    MenuItem* getItemForTouch(const Touch* touch) const;
    void selectItem(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selectedItem_ = nullptr;
};

}  // namespace engine
