#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "ZelLibs/AeAction3.2/AATimeLineDelegate.h"
#include "engine/Dictionary.h"
#include "engine/Node.h"

class AAObjectDelegate;

// One loaded animation: a tree of timelines per top-level layer of the file,
// their nodes under one root node, and their prepared actions. Made with
// `new` and freed with `delete` by the screen that shows it. The finish
// handler runs once per run, when every top-level layer has completed; it may
// replay the animation, or stop it, detach its root node and delete it.
class AAObject : public AATimeLineDelegate {
public:
    using FinishHandler = std::function<void(AAObject*)>;

    AAObject();
    ~AAObject() override;
    AAObject(const AAObject&) = delete;
    AAObject& operator=(const AAObject&) = delete;

    // Each may be called once on a new object; a second init is refused. `folder` is where the sounds
    // were once looked for (the search paths find them now), `delegate` the
    // outside delegate or null, and `speed` multiplies every keyframe
    // duration of the top-level layers. The file and text variants return
    // false, building nothing, when the text does not parse.
    bool initWithContentsOfFileAndSheetFileSoundFolderDelegate(const char* path, const char* folder,
                                                               AAObjectDelegate* delegate, float speed);
    bool initWithRootAndSheetFileSoundFolderDelegate(const Json::Value& layers, const char* folder,
                                                     AAObjectDelegate* delegate, float speed);
    bool initWithStrAndSheetFileSoundFolderDelegate(const char* text, const char* folder,
                                                    AAObjectDelegate* delegate, float speed);

    // Null before a successful init.
    engine::Node* getRootNode() const { return RootNode; }

    // Plays every timeline from its start, again on every call.
    void runDefaultAction();
    // Stops every timeline, nested ones too: nothing of this run fires later.
    void stopDefaultAction();

    // The first match over the top-level timelines in order, each searched in pre-order.
    engine::Node* getNodeByTag(int tag);
    engine::Node* getNodeByName(const std::string& name);
    AATimeLine* getTimeLineByTag(int tag);
    AATimeLine* getTimeLineByName(const std::string& name);
    engine::Dictionary* getDicByTag(int tag);
    int getAAtimeLineCount() const { return static_cast<int>(timeLines.size()); }
    std::vector<int> getAllTag() const;
    std::string debugOutPut() const;

    void setDelegate(AAObjectDelegate* delegate) { Delegate = delegate; }
    AAObjectDelegate* getDelegate() const { return Delegate; }
    void setFinishHandler(const FinishHandler& handler) { finishHandler = handler; }

    engine::Sprite* getMeSpriteWithName(const char* name) override;
    // Plays the effect at the full path of the name once, unless the outside
    // delegate says no.
    bool shouldPlaySoundWithName(const char* name) override;
    void nodeActionWillStart(int tag) override;
    void nodeActionHasBeenComplete(int tag) override;
    // Counts the completions of the top-level timelines of this run.
    void timeLineHasBeenComplete(AATimeLine* timeLine) override;

    FinishHandler finishHandler = [](AAObject*) {};

private:
    bool parseAndBuild(const std::string& text, const char* what, AAObjectDelegate* delegate, float speed);
    // The layers of an animation file, parsed once per file of the resource
    // tree; null, with a log line, when the file does not parse.
    static std::shared_ptr<const Json::Value> parsedFile(const std::string& name);
    // False, with a log line, when the text does not parse.
    static bool parse(const std::string& text, const char* what, Json::Value& layers);
    // False, changing nothing, on an object already built.
    bool build(const Json::Value& layers, AAObjectDelegate* delegate, float speed);

    // Top-level timelines that have completed in this run.
    int completedCount = 0;
    std::vector<std::unique_ptr<AATimeLine>> timeLines;
    std::vector<bool> completedThisRun;
    engine::Node* RootNode = nullptr;
    AAObjectDelegate* Delegate = nullptr;
};
