/*
 * Builds a scene from a background, a turning square and a touch marker, then connects the marker
 * to a touch listener. The handlers look the marker up by its tag and use it unchecked, so it must
 * stay a child under that tag as long as touches arrive.
 */
#include "PlaceholderScene.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/Touch.h"

using namespace engine;

PlaceholderScene* PlaceholderScene::create()
{
    return createAndInit<PlaceholderScene>();
}

bool PlaceholderScene::init()
{
    if (!Scene::init()) {
        return false;
    }
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B(20, 24, 40, 255)), 0, kBackgroundTag);

    // A gold square turning in the middle, and a white one under the finger.
    Node* spinner = makeSquare(Color4B(240, 200, 60, 255), 40.0f);
    // In a 320 by 480 window this is (160, 240).
    spinner->setPosition(window.width / 2.0f, window.height / 2.0f);
    // 360 degrees in 6 s is 60 degrees a second, so the square has made a quarter turn after 1.5
    // s.
    spinner->runAction(RepeatForever::create(RotateBy::create(6.0f, 360.0f)));
    addChild(spinner, 1, kSpinnerTag);

    Node* marker = makeSquare(Color4B(255, 255, 255, 255), 10.0f);
    // Hidden until a touch begins, or it would show at its starting position before any finger is
    // down.
    marker->setVisible(false);
    addChild(marker, 2, kMarkerTag);

    addTouchListener();
    return true;
}

Node* PlaceholderScene::makeSquare(const Color4B& color, float side)
{
    LayerColor* square = LayerColor::create(color, side, side);
    // With the anchor honoured and set to the middle, a position names the square's centre: side
    // 40 at (160, 240) covers 140 to 180 across and 220 to 260 up.
    square->setIgnoreAnchorPointForPosition(false);
    square->setAnchorPoint(Vec2(0.5f, 0.5f));
    return square;
}

void PlaceholderScene::addTouchListener()
{
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        Node* marker = getChildByTag(kMarkerTag);
        marker->setVisible(true);
        marker->setPosition(touch->getLocation());
        // True claims the touch; without it the moved and ended handlers would not be called for
        // this finger.
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        getChildByTag(kMarkerTag)->setPosition(touch->getLocation());
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        Node* marker = getChildByTag(kMarkerTag);
        marker->setPosition(touch->getLocation());
        marker->setVisible(false);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
