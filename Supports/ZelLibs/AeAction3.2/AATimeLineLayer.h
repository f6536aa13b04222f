#pragma once

#include <string>
#include <vector>

#include "ZelLibs/AeAction3.2/AAPActionCameraZ.h"
#include "ZelLibs/AeAction3.2/AAPActionOpacity.h"
#include "ZelLibs/AeAction3.2/AAPActionPosition.h"
#include "ZelLibs/AeAction3.2/AAPActionRotate.h"
#include "ZelLibs/AeAction3.2/AAPActionScale.h"
#include "ZelLibs/AeAction3.2/AeAnimationTimeLine.h"

// A layer with a transform (type 1): its node is a layer node placed by its
// initial transform, and its action plays the five keyframe tracks side by
// side, hides the node outside its in and out points and reports its start
// and its completion to the delegate. The sized, sprite and label kinds build
// on it.
class AATimeLineLayer : public AATimeLine {
public:
    // Codes of the tracks in "loop" rules; 0 names every track.
    static constexpr int kAllTracks = 0;
    static constexpr int kPositionTrack = 1;
    static constexpr int kScaleTrack = 2;
    static constexpr int kRotateTrack = 3;
    static constexpr int kOpacityTrack = 4;
    static constexpr int kCameraZTrack = 6;
    // How often an endless layer track repeats: for as long as any screen shows it.
    static constexpr unsigned kEndlessTrackRepeats = 100000;

    engine::Node* createActionNode() override;
    void initActionNode(engine::Node* root, engine::Node* parentNode) override;
    void initAction(engine::Node* root, float maxOutPoint, float speed) override;
    std::string debugOutPut(const std::string& prefix) const override;
    // The COUNT of the first "loop" rule that names the track or every track; 1 without one.
    int getLoopTimeByActionType(int trackCode) const override;

    virtual float getPositionX() const { return PositionX; }
    virtual void setPositionX(float positionX) { PositionX = positionX; }
    virtual float getPositionY() const { return PositionY; }
    virtual void setPositionY(float positionY) { PositionY = positionY; }
    virtual float getRotate() const { return Rotate; }
    virtual void setRotate(float rotate) { Rotate = rotate; }
    virtual float getCameraX() const { return CameraX; }
    virtual void setCameraX(float cameraX) { CameraX = cameraX; }
    virtual float getCameraZ() const { return CameraZ; }
    virtual void setCameraZ(float cameraZ) { CameraZ = cameraZ; }
    virtual float getScaleX() const { return ScaleX; }
    virtual void setScaleX(float scaleX) { ScaleX = scaleX; }
    virtual float getScaleY() const { return ScaleY; }
    virtual void setScaleY(float scaleY) { ScaleY = scaleY; }
    virtual std::string getLoopComment() const { return LoopComment; }
    virtual void setLoopComment(const std::string& loopComment) { LoopComment = loopComment; }

    // The common fields, then "propertyInit", the "loop" rules and the
    // tracks. False when the common fields or "propertyInit" are not valid;
    // the timeline then keeps a zero transform and no tracks.
    bool initWithJsonValue(const Json::Value& layer);
    bool initWithBaseInfoAndPositionRotateCameraXZScale(float inPoint, float outPoint, int index, int parent,
                                                        float positionX, float positionY, float rotate,
                                                        float cameraX, float cameraZ, float scaleX, float scaleY,
                                                        int unused);

private:
    bool readInitialTransform(const Json::Value& layer);
    void readLoopRules(const Json::Value& layer);
    void readTracks(const Json::Value& layer);

    std::vector<AAPActionScale> scaleTrack;
    std::vector<AAPActionOpacity> opacityTrack;
    std::vector<AAPActionPosition> positionTrack;
    std::vector<AAPActionRotate> rotateTrack;
    std::vector<AAPActionCameraZ> cameraZTrack;
    float PositionX = 0.0f;
    float PositionY = 0.0f;
    float Rotate = 0.0f;
    float CameraX = 0.0f;
    float CameraZ = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    // Per rule: COUNT "," TRACK ";".
    std::string LoopComment;
};
