#pragma once

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/Action.h"
#include "engine/Dictionary.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class AATimeLineDelegate;

// One layer of an animation file: its node, the action that plays the
// layer's tracks, and the timelines of its nested layers. The kinds make the
// node and the action; this base keeps the tree, attaches the nodes, runs and
// stops the actions and finds timelines by tag and by name.
//
// Made with `new` by the maker and deleted by its owner: the animation object
// for a top-level timeline, the parent timeline for a child.
class AATimeLine : public engine::Ref {
public:
    AATimeLine();
    ~AATimeLine() override;

    virtual float getInPoint() const { return InPoint; }
    virtual void setInPoint(float inPoint) { InPoint = inPoint; }
    virtual float getOutPoint() const { return OutPoint; }
    virtual void setOutPoint(float outPoint) { OutPoint = outPoint; }
    virtual int getIndex() const { return Index; }
    virtual void setIndex(int index) { Index = index; }
    virtual int getParent() const { return Parent; }
    virtual void setParent(int parent) { Parent = parent; }
    virtual int getTag() const { return Tag; }
    virtual void setTag(int tag) { Tag = tag; }
    virtual int getType() const { return Type; }
    virtual void setType(int type) { Type = type; }
    virtual std::string getFilename() const { return Filename; }
    virtual void setFilename(const std::string& filename) { Filename = filename; }
    virtual engine::Dictionary* getDic() const { return Dic; }
    virtual void setDic(engine::Dictionary* dic);
    virtual engine::Node* getActionNode() const { return ActionNode; }
    // The timeline holds the node it is given.
    virtual void setActionNode(engine::Node* node);
    virtual engine::Action* getAction() const { return Action; }
    virtual void setAction(engine::Action* action);

    // The kind's node; the base makes none.
    virtual engine::Node* createActionNode();
    // Initial state and attachment. `root` is the node of the enclosing scope
    // (the animation's root node, or the parent timeline's node), `parentNode`
    // the node to hang under.
    virtual void initActionNode(engine::Node* root, engine::Node* parentNode);
    // Builds the action; every keyframe duration is multiplied by `speed`.
    // `maxOutPoint` is the largest out point of the file's top-level layers.
    virtual void initAction(engine::Node* root, float maxOutPoint, float speed);
    virtual engine::Node* getActionNode() { return ActionNode; }
    virtual engine::Action* getAction() { return nullptr; }
    virtual std::string debugOutPut(const std::string& prefix) const;
    // How often the track of that code repeats; 1 here.
    virtual int getLoopTimeByActionType(int trackCode) const;

    // The fields every kind shares: tag from "comment", then "index",
    // "parent", "inpoint", "outpoint" and "filename". False when one of the
    // four numbers is missing or of another kind; the tag is read regardless.
    bool initWithJsonValue(const Json::Value& layer);
    bool initWithInOutIndexParentTag(float inPoint, float outPoint, int index, int parent, int tag);

    // The node a timeline hangs under: that of the sibling whose index is its
    // parent, when that sibling has one, else the enclosing node.
    static engine::Node* parentNodeAmong(const std::vector<std::unique_ptr<AATimeLine>>& siblings,
                                         const AATimeLine& timeLine, engine::Node* enclosingNode);

    // Takes ownership.
    void addChild(AATimeLine* child);
    const std::vector<std::unique_ptr<AATimeLine>>& getChildren() const { return children; }
    void addDicObject(const std::string& key, const std::string& value);
    void setDelegate(AATimeLineDelegate* delegate) { Delegate = delegate; }
    AATimeLineDelegate* getDelegate() const { return Delegate; }

    // Every node of the tree, made before any is attached.
    void buildNodeTree();

    // Pre-order searches. A timeline whose tag or name matches ends the search
    // of its subtree; one without a node lets the node searches go on with its
    // next sibling.
    engine::Node* getNodeByTag(int tag);
    engine::Node* getNodeByName(const std::string& name);
    AATimeLine* getTimeLineByTag(int tag);
    AATimeLine* getTimeLineByName(const std::string& name);
    engine::Dictionary* getDicByTag(int tag);

    // Plays the whole tree again from its start.
    void runDefaultAction();
    // Stops the whole tree, so that nothing of it fires later.
    void stopDefaultAction();

    void tellDelegateActionWillStart();
    void tellDelegateActionHasBeenComplete();

protected:
    // A sound plays on a node of its parent or of the animation, which it
    // does not hold.
    void borrowActionNode(engine::Node* node);
    // Stacking of a top-level layer's node: -index; of a nested one:
    // parent - index (so lower numbers are drawn above).
    int zOrderInParent() const;

private:
    // Stops what this timeline started on its node: on a node of its own
    // every action, on a borrowed one only its own run.
    void stopOwnRun();
    void attachToParent(engine::Node* root, engine::Node* parentNode);
    // Pre-order: what `resultOf` gives for the first timeline that `matches`
    // and whose result is not null; a match is not searched below.
    template <class Result, class Matches, class ResultOf>
    Result* findInTree(const Matches& matches, const ResultOf& resultOf);

    float InPoint = 0.0f;
    float OutPoint = 0.0f;
    int Index = 0;
    int Parent = 0;
    int Tag = 0;
    int Type = 0;
    std::string Filename = "no name";
    engine::Dictionary* Dic = nullptr;
    engine::Node* ActionNode = nullptr;
    bool ownsActionNode = false;
    // The prepared action, run as it stands on this timeline's node only; the
    // engine lets a run restart from inside its own call-backs.
    engine::Action* Action = nullptr;
    // Run since it was last stopped, so that a borrowed node is told to stop it.
    bool actionRunning = false;
    std::vector<std::unique_ptr<AATimeLine>> children;
    AATimeLineDelegate* Delegate = nullptr;
};
