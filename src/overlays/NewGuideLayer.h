#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Rect.h"
#include "engine/Vector.h"
#include "overlays/NewGuide.h"
#include "overlays/NewGuideAppearType.h"

class AAObject;
class NewGuideCommon;

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
}  // namespace engine

// The new-player guide over a host screen: it reads one script, shows each
// step as a dialog, a pointing hand or both, takes every touch, and moves on
// when a touch ends inside the step's area. It must be a direct child of its
// host, which it reaches through NewGuideCommon.
class NewGuideLayer : public engine::Layer {
public:
    static NewGuideLayer* create(int level, NewGuideAppearType appear);

    using engine::Layer::init;
    bool init(int level, NewGuideAppearType appear);

    void startGuide();
    void doGuide(NewGuide* step);
    void addGuideDialog(NewGuide* step);
    void hideDialog();
    void addHand(NewGuide* step);
    void hideHand();

    bool onTouchBegin(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void finishGuide(NewGuide* step);
    void removeGuide(NewGuide* step);

    void addLevel1Ani();
    void removeLevel1Ani();

    void createVector(int level, NewGuideAppearType appear);

    // The script's steps, in order, for the hosts and tests that look.
    const engine::Vector<NewGuide*>& getGuideVector() const { return guideVector; }
    int getCurrentIndex() const { return currentIndex; }
    const std::vector<engine::Rect>& getTouchRects() const { return touchRects; }
    AAObject* getDialogAnimation() const { return dialogAnimation; }
    AAObject* getHandAnimation() const { return handAnimation; }
    AAObject* getFriendAnimation() const { return friendAnimation; }
    engine::Label* getDialogLabel() const { return dialogLabel; }
    engine::LayerColor* getLevel1Mask() const { return level1Mask; }

    NewGuideLayer() = default;

protected:
    ~NewGuideLayer() override;

private:
    NewGuideCommon* host() const;
    bool isScript(int scriptLevel, NewGuideAppearType scriptAppear) const;
    void setCharacter(const NewGuide* step);
    void onDialogShown(const NewGuide* step);
    void moveToNextStep();
    // Passes a step that has nothing to point at.
    void skipStep();
    // Ends the guide when no step is left to show, so the host never waits
    // under an overlay that takes every touch.
    void endWithoutStep();

    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::Vector<NewGuide*> guideVector;
    int currentIndex = 0;
    NewGuideAppearType appearType = NewGuideAppearTypeLevelMap;
    AAObject* dialogAnimation = nullptr;
    AAObject* dialog2Animation = nullptr;
    AAObject* handAnimation = nullptr;
    engine::Label* dialogLabel = nullptr;
    int level = 0;
    std::vector<engine::Rect> touchRects;
    engine::LayerColor* level1Mask = nullptr;
    AAObject* friendAnimation = nullptr;
};
