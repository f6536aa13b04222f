/*
 * Plays a scripted guide as a chain of steps over its parent screen. init reads the script into
 * guideVector and loads the animations hidden; startGuide then hands the first step to doGuide.
 * Each step fills touchRects, at once for a hand and when the panel is up for a plain dialog, and
 * a touch that ends in one of them leads through moveToNextStep to the next step. currentIndex is
 * the position shared by all of this. Whichever way the guide ends, it goes through removeGuide,
 * which tells the host first and then detaches the layer.
 */
#include "overlays/NewGuideLayer.h"

#include <json/value.h>

#include "ZelLibs/AeAction3.2/AAObject.h"
#include "engine/ActionComposite.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/ListenToTouches.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "foundation/GameConstants.h"
#include "foundation/ScreenAnimation.h"
#include "foundation/GameJson.h"
#include "foundation/WinResolutionUtil.h"
#include "overlays/NewGuideCommon.h"

namespace {

// A target is easier to hit: its area grows this much to the right and upward.
constexpr float kTouchMargin = 20.0f;
// The hand points a little above a cell's centre, so the ball stays in view.
constexpr float kHandAboveCell = 20.0f;
// From this share of the window height up the panel is raised with the text.
// It is compared as the single-precision value the scripts were tuned with.
constexpr double kRaisedPanelLocation = static_cast<double>(0.1f);
constexpr float kTextFadeSeconds = 0.5f;
constexpr float kFriendScale = 0.83f;
const engine::Color3B kDialogTextColor(174, 69, 4);
const MapCoordinate kLevel1FriendCell{4, 11};

// A row applies when level, kind of script and step index all match. Steps without a row keep the
// picture set before them.
struct CharacterChange {
    int level;
    NewGuideAppearType appear;
    int index;
    const char* pictureFrame;
    const char* namePlate;
    bool isNamePlateAFile;  // a picture file set as texture, not a sprite frame
};

// In level 7's own script, step 3 brings in the first character, step 4 has no row and keeps it,
// and step 5 changes to the other.
const CharacterChange kCharacterChanges[] = {
    {1, NewGuideAppearTypeLevelMap, 0, "hengheng.png", "name_hengheng.png", false},
    {7, NewGuideAppearTypeLevel, 3, "hengheng.png", "name_hengheng.png", false},
    {1, NewGuideAppearTypeLevelMap, 1, "pellow.png", "name_pellow.png", true},
    {7, NewGuideAppearTypeLevel, 5, "pellow.png", "name_pellow.png", true},
};

engine::Vec2 bottomAnchored(float x, float y)
{
    return WinResolutionUtil::getPositionWithRelative(WinResolutionUtil::getPositionFromWin(engine::Vec2(x, y)),
                                                      WinResolutionUtil::kAnchorBottom);
}

float windowHeight()
{
    return engine::Director::getInstance()->getWinSize().height;
}

engine::Vec2 centreOf(const engine::Rect& rect)
{
    return engine::Vec2(rect.getMidX(), rect.getMidY());
}

// The root goes in at order 1, above the level 1 mask and friend at order 0. A failed load is
// passed on as null, so users of the three animations check for it.
AAObject* loadHidden(const char* fileName, engine::Node* parent)
{
    AAObject* animation = ScreenAnimation::load(fileName);
    if (animation) {
        animation->getRootNode()->setVisible(false);
        parent->addChild(animation->getRootNode(), 1);
    }
    return animation;
}

// A missing animation counts as not shown, which sends addGuideDialog down the branch that copes
// without a panel.
bool isShown(const AAObject* animation)
{
    return animation && animation->getRootNode()->isVisible();
}

// A missing or non-array "point" gives no cells. A list entry without x or y still makes a cell,
// with 0 in the gap.
std::vector<MapCoordinate> readPoints(const Json::Value& step)
{
    std::vector<MapCoordinate> points;
    const Json::Value* list = GameJson::member(step, "point");
    if (!list || !list->isArray()) {
        return points;
    }
    for (const Json::Value& point : *list) {
        points.push_back(MapCoordinate{GameJson::intOr(point, "x", 0), GameJson::intOr(point, "y", 0)});
    }
    return points;
}

// A type the overlay does not know becomes 0, a step of no kind, which the
// overlay passes over.
NewGuideType typeOf(const Json::Value& entry, int level, std::size_t index)
{
    const int type = GameJson::intOr(entry, "type", 0);
    // The range test relies on the enum running without gaps from 1 to 5; a kind added after the
    // last one must also move the upper bound.
    if (type < NewGuideTypeDialog || type > NewGuideTypeDialogHandOnTag) {
        engine::log("guide %d: step %zu has the unknown type %d, passed over", level, index, type);
        return static_cast<NewGuideType>(0);
    }
    return static_cast<NewGuideType>(type);
}

// A member of another kind than the script format gives reads as missing.
engine::RefPtr<NewGuide> readStep(const Json::Value& entry, int level, std::size_t index)
{
    // adopt takes over the reference that new created, so the step is not counted twice once
    // guideVector holds it.
    auto step = engine::RefPtr<NewGuide>::adopt(new NewGuide());
    step->setType(typeOf(entry, level, index));
    step->setTag(GameJson::intOr(entry, "tag", 0));
    const Json::Value* dialog = GameJson::member(entry, "dialog");
    if (dialog && dialog->isString()) {
        step->setDialogStr(dialog->asString());
    }
    const Json::Value* location = GameJson::member(entry, "location");
    // The kind is tested first because jsoncpp's asDouble fails on a value such as a string. The
    // number is a share of the window height.
    if (location && location->isNumeric()) {
        step->setLocation(location->asDouble());
    }
    step->points = readPoints(entry);
    return step;
}

}  // namespace

NewGuideLayer* NewGuideLayer::create(int level, NewGuideAppearType appear)
{
    return engine::createAndInit<NewGuideLayer>(level, appear);
}

bool NewGuideLayer::init(int scriptLevel, NewGuideAppearType appear)
{
    if (!Layer::init()) {
        return false;
    }
    // Touches are taken from here on, but touchRects is empty until a step fills it, so a touch
    // before startGuide moves nothing.
    touchListener = engine::listenToTouches(this, engine::SwallowTouches::Yes,
                                            {&NewGuideLayer::onTouchBegin, nullptr, &NewGuideLayer::onTouchEnded});

    createVector(scriptLevel, appear);
    dialogAnimation = loadHidden("newLeading.json", this);
    dialog2Animation = loadHidden("newLeading2.json", this);
    handAnimation = loadHidden("hand.json", this);
    // isScript compares against these two fields, so they must be set before a step is shown;
    // createVector gets the values as arguments instead.
    level = scriptLevel;
    appearType = appear;
    return true;
}

NewGuideLayer::~NewGuideLayer()
{
    guideVector.clear();
    // The panel's finish handler captures this layer, so the animations must not outlive it.
    ScreenAnimation::discard(dialogAnimation);
    ScreenAnimation::discard(dialog2Animation);
    ScreenAnimation::discard(handAnimation);
    ScreenAnimation::discard(friendAnimation);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
}

// A cast across from the node to the interface, looked up anew on each call. It gives null without
// a parent or with a parent that is no host, and the callers check for that.
NewGuideCommon* NewGuideLayer::host() const
{
    return dynamic_cast<NewGuideCommon*>(getParent());
}

bool NewGuideLayer::isScript(int scriptLevel, NewGuideAppearType scriptAppear) const
{
    return level == scriptLevel && appearType == scriptAppear;
}

void NewGuideLayer::startGuide()
{
    // The guide can end inside this call, with an empty script or when every step is skipped, and
    // the parent may hold the last reference.
    const engine::RefPtr<NewGuideLayer> keepAlive(this);
    if (NewGuideCommon* guideHost = host()) {
        guideHost->startGuide();
    }
    // A missing or malformed script ends here. The host has heard startGuide by now and hears
    // finishGuide next, so the two stay paired.
    if (guideVector.empty()) {
        endWithoutStep();
        return;
    }
    doGuide(guideVector.at(static_cast<std::size_t>(currentIndex)));
}

void NewGuideLayer::doGuide(NewGuide* step)
{
    touchListener->setSwallowTouches(true);
    // Hidden before every step, so a plain dialog after a hand needs no case of its own. The
    // dialog is left up, which lets talks follow each other without replaying the panel.
    hideHand();
    switch (step->getType()) {
    case NewGuideTypeDialog:
        addGuideDialog(step);
        break;
    case NewGuideTypeHandOnCells:
    case NewGuideTypeHandOnTag:
        hideDialog();
        addHand(step);
        break;
    case NewGuideTypeDialogHandOnCells:
    case NewGuideTypeDialogHandOnTag:
        // The hand must come last: without a target addHand skips ahead and shows the next step
        // before it returns, and a dialog added after that would belong to the wrong step.
        addGuideDialog(step);
        addHand(step);
        break;
    default:
        // Nothing to show or to touch: held here the guide would hold play
        // and every touch for good.
        skipStep();
        break;
    }
}

void NewGuideLayer::addGuideDialog(NewGuide* step)
{
    const double location = step->getLocation();
    // The panel has a threshold and the text below has none. In a window 1000 high, 0.25 raises
    // both by 250. A script's 0.1 is a double just under the widened 0.1f (about 0.1000000015), so
    // the text rises by 100 and the panel stays down.
    const float panelRaise =
        location >= kRaisedPanelLocation ? static_cast<float>(static_cast<double>(windowHeight()) * location) : 0.0f;
    if (dialogAnimation) {
        dialogAnimation->getRootNode()->setPosition(bottomAnchored(384.0f, 104.25f) + engine::Vec2(0.0f, panelRaise));
    }
    setCharacter(step);
    // The friend scene of level 1 lasts for step 0 and is cleared at step 1. Both must be kinds
    // with a dialog, since a hand alone does not pass through here.
    if (isScript(1, NewGuideAppearTypeLevel) && step->getIndex() == 0) {
        addLevel1Ani();
    } else if (isScript(1, NewGuideAppearTypeLevel) && step->getIndex() == 1) {
        removeLevel1Ani();
    }
    if (dialogAnimation) {
        // Set anew for each step, and before the panel runs, so that the handler reports the step
        // now shown. The bare pointer holds because guideVector keeps the step for the layer's
        // life.
        dialogAnimation->setFinishHandler([this, step](AAObject*) { onDialogShown(step); });
    }
    if (dialog2Animation) {
        dialog2Animation->getRootNode()->setPosition(bottomAnchored(696.5f, 48.0f) + engine::Vec2(0.0f, panelRaise));
    }

    const float textRaise = static_cast<float>(static_cast<double>(windowHeight()) * location);
    // One label serves the whole guide; later steps only change its text and place. Its opacity
    // goes back to 0 each time so that the fade has somewhere to start.
    if (!dialogLabel) {
        dialogLabel = engine::Label::createWithSystemFont(
            step->getDialogStr(), "", WinResolutionUtil::getfScaled(30.0f),
            engine::Size(WinResolutionUtil::getfScaled(480.0f), WinResolutionUtil::getfScaled(280.0f)),
            engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        addChild(dialogLabel, 1);
    } else {
        dialogLabel->setString(step->getDialogStr());
    }
    dialogLabel->setPosition(bottomAnchored(450.0f, 104.25f) + engine::Vec2(0.0f, textRaise));
    dialogLabel->setColor(kDialogTextColor);
    dialogLabel->setOpacity(0);
    if (dialog2Animation) {
        dialog2Animation->getRootNode()->setVisible(true);
    }

    // A panel already up stays as it is, except at step 1 of level 1's map script: there
    // setCharacter has just swapped the character, and the panel comes in again with the new one.
    const bool replaysPanel = !isShown(dialogAnimation) || (isScript(1, NewGuideAppearTypeLevelMap) && step->getIndex() == 1);
    if (replaysPanel) {
        // The text waits half a second for the panel and then fades in for another half, so it is
        // fully readable after one second.
        dialogLabel->runAction(engine::Sequence::create(engine::DelayTime::create(kTextFadeSeconds),
                                                        engine::FadeIn::create(kTextFadeSeconds)));
        if (dialogAnimation) {
            dialogAnimation->getRootNode()->setVisible(true);
            dialogAnimation->runDefaultAction();
        } else {
            // Without its panel a dialog step must still become passable.
            onDialogShown(step);
        }
    } else {
        dialogLabel->runAction(engine::FadeIn::create(kTextFadeSeconds));
        // The panel is up already and its animation does not run again: left
        // to wait for it, a talk after a hand would keep the hand's target,
        // and every other touch would be swallowed.
        onDialogShown(step);
    }
    // Unlike the main panel, this one runs again on every dialog step.
    if (dialog2Animation) {
        dialog2Animation->runDefaultAction();
    }
}

void NewGuideLayer::setCharacter(const NewGuide* step)
{
    for (const CharacterChange& change : kCharacterChanges) {
        if (!isScript(change.level, change.appear) || step->getIndex() != change.index) {
            continue;
        }
        // Tags 2 and 3 in the panel's animation must be sprites. If either is not, neither is
        // changed, so picture and name cannot disagree; a missing panel ends in the same log line.
        auto* picture = dynamic_cast<engine::Sprite*>(dialogAnimation ? dialogAnimation->getNodeByTag(2) : nullptr);
        auto* namePlate = dynamic_cast<engine::Sprite*>(dialogAnimation ? dialogAnimation->getNodeByTag(3) : nullptr);
        if (!picture || !namePlate) {
            engine::log("guide: the dialog panel has no character or name plate sprite");
            return;
        }
        picture->setSpriteFrame(change.pictureFrame);
        if (change.isNamePlateAFile) {
            namePlate->setTexture(change.namePlate);
        } else {
            namePlate->setSpriteFrame(change.namePlate);
        }
        return;
    }
}

void NewGuideLayer::onDialogShown(const NewGuide* step)
{
    // Only a plain dialog opens the whole layer to touch. A step with a hand got its area from
    // addHand, and the panel finishing later must not widen it.
    if (step->getType() == NewGuideTypeDialog) {
        touchRects = {getBoundingBox()};
    }
}

void NewGuideLayer::hideDialog()
{
    for (AAObject* animation : {dialogAnimation, dialog2Animation}) {
        if (animation) {
            animation->getRootNode()->setVisible(false);
        }
    }
    if (dialogLabel) {
        // A fade still running would bring the text back after its opacity is set to 0.
        dialogLabel->stopAllActions();
        dialogLabel->setOpacity(0);
    }
}

void NewGuideLayer::addHand(NewGuide* step)
{
    NewGuideCommon* guideHost = host();
    // The other two kinds that reach this method point at a tagged node, so one flag picks both
    // the query and the hand's offset.
    const bool pointsAtCells =
        step->getType() == NewGuideTypeHandOnCells || step->getType() == NewGuideTypeDialogHandOnCells;
    std::vector<engine::Rect> rects;
    if (guideHost) {
        rects = pointsAtCells ? guideHost->getGuideTouchRectByMapCoordinate(step)
                              : guideHost->getGuideTouchRectByTag(step->getTag());
    }
    // A missing host also ends here, as it leaves the list empty.
    if (rects.empty()) {
        // Nothing to point at (the node is not on this screen): the step is
        // passed over without telling the host, which would act on a node
        // that is not there.
        engine::log("guide %d: step %d has no target, passed over", level, step->getIndex());
        skipStep();
        return;
    }
    touchRects = rects;
    // The hand points at the first rectangle only, while all of them take touches. For a cell at
    // (100, 200) sized 60 by 60 the centre is (130, 230) and the hand goes to (130, 250); for a
    // tagged node it would stay at (130, 230).
    const engine::Vec2 target = centreOf(rects.front()) + engine::Vec2(0.0f, pointsAtCells ? kHandAboveCell : 0.0f);
    if (handAnimation) {
        handAnimation->getRootNode()->setPosition(target);
        handAnimation->getRootNode()->setVisible(true);
        handAnimation->runDefaultAction();
    }
}

void NewGuideLayer::hideHand()
{
    if (handAnimation) {
        handAnimation->getRootNode()->setVisible(false);
        handAnimation->stopDefaultAction();
    }
}

// Claims every touch wherever it begins, because only a claimed touch is swallowed and reported
// when it ends. Where it ends alone decides.
bool NewGuideLayer::onTouchBegin(engine::Touch*, engine::Event*)
{
    return true;
}

void NewGuideLayer::onTouchEnded(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 point = touch->getLocation();
    for (const engine::Rect& rect : touchRects) {
        // The origin stays put, so the left and bottom edges do not move. A rectangle at (100,
        // 200) sized 60 by 60 accepts x from 100 to 180 and y from 200 to 280; a zero rectangle
        // becomes 20 by 20 at the origin.
        const engine::Rect grown(rect.origin,
                                 engine::Size(rect.size.width + kTouchMargin, rect.size.height + kTouchMargin));
        if (grown.containsPoint(point)) {
            const engine::RefPtr<NewGuideLayer> keepAlive(this);
            // The next step may assign touchRects and so invalidate this loop and rect; nothing
            // but the return may follow.
            moveToNextStep();
            return;
        }
    }
}

void NewGuideLayer::moveToNextStep()
{
    NewGuide* previous = guideVector.at(static_cast<std::size_t>(currentIndex));
    // Advanced before the host is told, so during finishGuide getCurrentIndex already names the
    // next step, or the script's length after the last one.
    currentIndex += 1;
    if (static_cast<std::size_t>(currentIndex) >= guideVector.size()) {
        removeGuide(previous);
        return;
    }
    // A plain dialog in the middle of a script ends without word to the host, while the last step
    // is reported whatever its kind. The host hears before doGuide asks it for the next target, so
    // that answer reflects what the host did.
    if (previous->getType() != NewGuideTypeDialog) {
        finishGuide(previous);
    }
    doGuide(guideVector.at(static_cast<std::size_t>(currentIndex)));
}

// Calls itself through doGuide until a step can be shown or none is left, so the depth is at most
// the number of steps.
void NewGuideLayer::skipStep()
{
    currentIndex += 1;
    if (static_cast<std::size_t>(currentIndex) >= guideVector.size()) {
        endWithoutStep();
        return;
    }
    doGuide(guideVector.at(static_cast<std::size_t>(currentIndex)));
}

void NewGuideLayer::endWithoutStep()
{
    // A last step of no kind: hosts end the guide on it and act on nothing.
    const auto end = engine::RefPtr<NewGuide>::adopt(new NewGuide());
    end->setIsLast(true);
    // currentIndex is past the end here, so this equals the script's length: 0 for an empty
    // script, 3 when the last of three steps was skipped.
    end->setIndex(currentIndex);
    removeGuide(end.get());
}

void NewGuideLayer::finishGuide(NewGuide* step)
{
    if (NewGuideCommon* guideHost = host()) {
        guideHost->finishGuide(step);
    }
}

void NewGuideLayer::removeGuide(NewGuide* step)
{
    // The host may itself drop the layer while it handles finishGuide. It has to be told before
    // the removal, since host() finds it through the parent.
    const engine::RefPtr<NewGuideLayer> keepAlive(this);
    finishGuide(step);
    removeFromParent();
}

void NewGuideLayer::addLevel1Ani()
{
    level1Mask = engine::LayerColor::create(kBlackDim);
    addChild(level1Mask, 0);
    const std::size_t current = static_cast<std::size_t>(currentIndex);
    if (current + 1 < guideVector.size()) {
        // Both steps get the friend's cell before the host is asked below: this one for placing
        // the friend, the next for the report removeLevel1Ani makes.
        guideVector.at(current)->points = {kLevel1FriendCell};
        guideVector.at(current + 1)->points = {kLevel1FriendCell};
    }
    NewGuideCommon* guideHost = host();
    const std::vector<engine::Rect> rects =
        guideHost ? guideHost->getGuideTouchRectByMapCoordinate(guideVector.at(current)) : std::vector<engine::Rect>();
    friendAnimation = ScreenAnimation::load("friendFlounce.json");
    if (!friendAnimation) {
        return;
    }
    engine::Node* root = friendAnimation->getRootNode();
    if (!rects.empty()) {
        root->setPosition(centreOf(rects.front()));
    }
    root->setScale(kFriendScale);
    // Restarts itself at each finish, so the friend keeps moving until removeLevel1Ani or the
    // destructor discards it.
    friendAnimation->setFinishHandler([](AAObject* animation) { animation->runDefaultAction(); });
    addChild(root, 0);
    friendAnimation->runDefaultAction();
}

void NewGuideLayer::removeLevel1Ani()
{
    // currentIndex already stands at step 1, so the host hears of that step as it begins, with the
    // friend's cell in its points. It hears again at the step's own end if that step has a hand or
    // is the last.
    finishGuide(guideVector.at(static_cast<std::size_t>(currentIndex)));
    if (level1Mask) {
        level1Mask->removeFromParent();
        level1Mask = nullptr;
    }
    ScreenAnimation::discard(friendAnimation);
}

void NewGuideLayer::createVector(int scriptLevel, NewGuideAppearType appear)
{
    const std::string name =
        std::string("guideData") + (appear == NewGuideAppearTypeLevel ? "G" : "L") + std::to_string(scriptLevel);
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(name);
    Json::Value root;
    // Any failure to read leaves guideVector empty, which startGuide treats as a guide with
    // nothing to show.
    if (text.empty() || !GameJson::parse(text, root)) {
        return;
    }
    const Json::Value* steps = GameJson::member(root, "guideData");
    if (!steps || !steps->isArray()) {
        return;
    }
    const Json::ArrayIndex count = steps->size();
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const engine::RefPtr<NewGuide> step = readStep((*steps)[i], scriptLevel, i);
        step->setIsLast(i + 1 == count);
        // Entries of unknown type are kept too, so this index matches both the script and
        // guideVector, and the fixed indices in kCharacterChanges and the level 1 scene stay true.
        step->setIndex(static_cast<int>(i));
        guideVector.pushBack(step.get());
    }
}
