/*
 * Keeps a tree of layers and walks it parent first to make nodes, attach them, prepare actions,
 * run or stop them and search. The calls build on one another: buildNodeTree, initActionNode,
 * initAction, then runDefaultAction. All nodes are made before the first is attached because a
 * layer may hang under a sibling that stands later in the list. A timeline either holds its node
 * or borrows it, and that choice decides what it releases and how much it stops.
 */
#include "ZelLibs/AeAction3.2/AeAnimationTimeLine.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "ZelLibs/AeAction3.2/AACommentEntry.h"
#include "ZelLibs/AeAction3.2/AAJsonRead.h"
#include "ZelLibs/AeAction3.2/AATimeLineDelegate.h"
#include "engine/Log.h"
#include "engine/Value.h"

namespace {

int clampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Retains the new object before releasing the old, so that setting the held
// object again keeps it alive.
template <class Object>
void holdRetained(Object*& slot, Object* object)
{
    if (object != nullptr) {
        object->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = object;
}

// A node counts as its own ancestor here, and a null candidate gives false.
bool isSelfOrAncestorOf(const engine::Node* node, const engine::Node* candidate)
{
    for (const engine::Node* walk = candidate; walk != nullptr; walk = walk->getParent()) {
        if (walk == node) {
            return true;
        }
    }
    return false;
}

}  // namespace

AATimeLine::AATimeLine() = default;

AATimeLine::~AATimeLine()
{
    // Children go first, while this node is still held: a nested sound may have borrowed it and
    // has to stop its action there.
    children.clear();
    if (ActionNode != nullptr) {
        // The node can outlive this timeline in the scene, and its running actions may call back
        // into this object, so they are stopped before the node is let go.
        stopOwnRun();
        if (ownsActionNode) {
            ActionNode->release();
        }
    }
    if (Action != nullptr) {
        Action->release();
    }
    if (Dic != nullptr) {
        Dic->release();
    }
}

void AATimeLine::setDic(engine::Dictionary* dic)
{
    holdRetained(Dic, dic);
}

void AATimeLine::setActionNode(engine::Node* node)
{
    // Retaining first keeps the node alive when the one already held is set again.
    if (node != nullptr) {
        node->retain();
    }
    if (ActionNode != nullptr && ownsActionNode) {
        ActionNode->release();
    }
    ActionNode = node;
    ownsActionNode = node != nullptr;
}

void AATimeLine::borrowActionNode(engine::Node* node)
{
    if (ActionNode != nullptr && ownsActionNode) {
        ActionNode->release();
    }
    // The node is not retained, so it must stay alive for as long as this timeline may run or stop
    // an action on it.
    ActionNode = node;
    ownsActionNode = false;
}

void AATimeLine::setAction(engine::Action* action)
{
    holdRetained(Action, action);
}

engine::Node* AATimeLine::createActionNode()
{
    return nullptr;
}

void AATimeLine::initActionNode(engine::Node* root, engine::Node* parentNode)
{
    // Without a node the whole subtree stays unattached, since the children would have nothing to
    // hang under.
    if (ActionNode == nullptr) {
        return;
    }
    attachToParent(root, parentNode);
    for (const std::unique_ptr<AATimeLine>& child : children) {
        child->initActionNode(ActionNode, parentNodeAmong(children, *child, ActionNode));
    }
}

void AATimeLine::attachToParent(engine::Node* root, engine::Node* parentNode)
{
    if (parentNode != nullptr && isSelfOrAncestorOf(ActionNode, parentNode)) {
        // A layer named as its own parent, or parents that name each other.
        engine::logAssertion("animation layer %d (\"%s\"): parent %d would hang it under itself; hung under "
                             "the enclosing node",
                             Index, Filename.c_str(), Parent);
        parentNode = root;
    }
    // The check is repeated because parentNode may now be the root, which can be null or lie below
    // this node itself. The node then stays unattached.
    if (parentNode == nullptr || isSelfOrAncestorOf(ActionNode, parentNode)) {
        return;
    }
    parentNode->addChild(ActionNode, zOrderInParent());
}

int AATimeLine::zOrderInParent() const
{
    // Widened so that neither the negation nor the subtraction can overflow an int. A top-level
    // layer of index 3 gets -3; one of index 7 under parent 5 gets -2.
    const long long index = Index;
    return clampToInt(Parent == -1 ? -index : static_cast<long long>(Parent) - index);
}

engine::Node* AATimeLine::parentNodeAmong(const std::vector<std::unique_ptr<AATimeLine>>& siblings,
                                          const AATimeLine& timeLine, engine::Node* enclosingNode)
{
    for (const std::unique_ptr<AATimeLine>& sibling : siblings) {
        // The first sibling with the index decides, even when others share it. A parent of -1
        // normally matches none and so leads to the enclosing node.
        if (sibling->Index == timeLine.Parent) {
            return sibling->ActionNode != nullptr ? sibling->ActionNode : enclosingNode;
        }
    }
    return enclosingNode;
}

void AATimeLine::initAction(engine::Node* /*root*/, float maxOutPoint, float /*speed*/)
{
    // Children receive this timeline's node as their root, which is null when this layer has none.
    for (const std::unique_ptr<AATimeLine>& child : children) {
        // Speed applies to the top-level layers' own tracks only.
        child->initAction(ActionNode, maxOutPoint, 1.0f);
    }
}

std::string AATimeLine::debugOutPut(const std::string& prefix) const
{
    std::ostringstream text;
    text << prefix << "Base :AATimeLine: {inPoint: " << InPoint << ", outPoint: " << OutPoint << ", index: " << Index
         << ", parent: " << Parent << ", tag: " << Tag << "}"
         << "\r\n"
         << prefix << "Children: \r\n";
    for (const std::unique_ptr<AATimeLine>& child : children) {
        text << "\r\n" << child->debugOutPut(prefix + "-->");
    }
    return text.str();
}

int AATimeLine::getLoopTimeByActionType(int /*trackCode*/) const
{
    return 1;
}

bool AATimeLine::initWithJsonValue(const Json::Value& layer)
{
    // Read ahead of the numbers, so that the message below can name the layer by its tag.
    int tag = -1;
    AACommentEntry::firstNumberOf(AACommentEntry::commentOf(layer), "tag", 4, tag);
    setTag(tag);

    int index = 0;
    int parent = 0;
    float inPoint = 0.0f;
    float outPoint = 0.0f;
    // The numbers go into locals first: if one of them is bad, none is stored and the old values
    // of all four remain.
    if (!AAJsonRead::readInteger(AAJsonRead::member(layer, "index"), index) ||
        !AAJsonRead::readInteger(AAJsonRead::member(layer, "parent"), parent) ||
        !AAJsonRead::readFloat(AAJsonRead::member(layer, "inpoint"), inPoint) ||
        !AAJsonRead::readFloat(AAJsonRead::member(layer, "outpoint"), outPoint)) {
        engine::logAssertion("animation layer (tag %d): \"index\", \"parent\", \"inpoint\" or \"outpoint\" is "
                             "missing or not a number of its kind",
                             tag);
        return false;
    }
    setInPoint(inPoint);
    setOutPoint(outPoint);
    setIndex(index);
    setParent(parent);
    const Json::Value& filename = AAJsonRead::member(layer, "filename");
    // A missing name is no failure; the timeline keeps the name it had, "no name" on a new object.
    if (filename.isString()) {
        setFilename(filename.asString());
    }
    return true;
}

bool AATimeLine::initWithInOutIndexParentTag(float inPoint, float outPoint, int index, int parent, int tag)
{
    setInPoint(inPoint);
    setOutPoint(outPoint);
    setIndex(index);
    setParent(parent);
    setTag(tag);
    return true;
}

void AATimeLine::addChild(AATimeLine* child)
{
    children.emplace_back(child);
}

void AATimeLine::addDicObject(const std::string& key, const std::string& value)
{
    // Created on the first entry, so a timeline without entries has no dictionary at all.
    if (Dic == nullptr) {
        setDic(engine::Dictionary::create());
    }
    Dic->setObject(engine::Value(value), key);
}

void AATimeLine::buildNodeTree()
{
    createActionNode();
    for (const std::unique_ptr<AATimeLine>& child : children) {
        child->buildNodeTree();
    }
}

template <class Result, class Matches, class ResultOf>
Result* AATimeLine::findInTree(const Matches& matches, const ResultOf& resultOf)
{
    if (matches(*this)) {
        return resultOf(*this);
    }
    for (const std::unique_ptr<AATimeLine>& child : children) {
        if (Result* found = child->findInTree<Result>(matches, resultOf)) {
            return found;
        }
    }
    return nullptr;
}

engine::Node* AATimeLine::getNodeByTag(int tag)
{
    // For a sound this gives the borrowed node, once initActionNode has set it, and null before
    // that.
    return findInTree<engine::Node>([tag](const AATimeLine& timeLine) { return timeLine.Tag == tag; },
                                    [](AATimeLine& timeLine) { return timeLine.ActionNode; });
}

engine::Node* AATimeLine::getNodeByName(const std::string& name)
{
    return findInTree<engine::Node>([&name](const AATimeLine& timeLine) { return timeLine.Filename == name; },
                                    [](AATimeLine& timeLine) { return timeLine.ActionNode; });
}

AATimeLine* AATimeLine::getTimeLineByTag(int tag)
{
    return findInTree<AATimeLine>([tag](const AATimeLine& timeLine) { return timeLine.Tag == tag; },
                                  [](AATimeLine& timeLine) { return &timeLine; });
}

AATimeLine* AATimeLine::getTimeLineByName(const std::string& name)
{
    return findInTree<AATimeLine>([&name](const AATimeLine& timeLine) { return timeLine.Filename == name; },
                                  [](AATimeLine& timeLine) { return &timeLine; });
}

engine::Dictionary* AATimeLine::getDicByTag(int tag)
{
    // Null can mean that no timeline has the tag or that the first one with it has no dictionary.
    AATimeLine* found = getTimeLineByTag(tag);
    return found == nullptr ? nullptr : found->Dic;
}

void AATimeLine::runDefaultAction()
{
    if (ActionNode != nullptr && Action != nullptr) {
        // Stopping first keeps the same action from running twice on the node. This must also come
        // before the children run: on an owned node it stops every action, including that of a
        // nested sound which borrows the node, and the loop below then starts that sound afresh.
        stopOwnRun();
        ActionNode->runAction(Action);
        actionRunning = true;
    }
    for (const std::unique_ptr<AATimeLine>& child : children) {
        child->runDefaultAction();
    }
}

void AATimeLine::stopDefaultAction()
{
    if (ActionNode != nullptr && Action != nullptr) {
        stopOwnRun();
    }
    for (const std::unique_ptr<AATimeLine>& child : children) {
        child->stopDefaultAction();
    }
}

void AATimeLine::stopOwnRun()
{
    // An owned node loses every action on it, also those started from elsewhere. On a borrowed
    // node the flag limits the stop to a run that this timeline started, which also means that
    // Action was set at that time.
    if (ownsActionNode) {
        ActionNode->stopAllActions();
    } else if (actionRunning) {
        ActionNode->stopAction(Action);
    }
    actionRunning = false;
}

void AATimeLine::tellDelegateActionWillStart()
{
    // The start notice carries just the tag, while the completion notice passes the timeline
    // itself. Without a delegate both do nothing.
    if (Delegate != nullptr) {
        Delegate->nodeActionWillStart(getTag());
    }
}

void AATimeLine::tellDelegateActionHasBeenComplete()
{
    if (Delegate != nullptr) {
        Delegate->timeLineHasBeenComplete(this);
    }
}
