#pragma once

#include <functional>
#include <string>

#include <json/value.h>

#include "map/LoadingType.h"
#include "engine/Layer.h"

class AAObject;

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// The loading screen: requests every texture that the image lists of its
// type name, all at once and asynchronously, slides a cover off its progress
// bar as they arrive, adds the type's sprite sheets when the last is in and
// calls its scene back 0.15 s later. The scene adds it with tag 10 and
// removes it in that callback.
class LoadingLayer : public engine::Layer {
public:
    static constexpr int kTag = 10;
    static constexpr float kFinishDelaySeconds = 0.15f;

    static LoadingLayer* create();
    bool init() override;

    // `world` picks the page pictures of a level-map load (0 to 3; any other
    // value counts as 0).
    void startLoading(LoadingType type, const std::function<void()>& callback, int world);
    void loadTextureCB(engine::Texture2D* texture);

    virtual float getProgressNow() const { return ProgressNow; }
    // Moves the bar; once every requested texture is in, finishes the load.
    virtual void setProgressNow(float progress);
    virtual LoadingType getLoadingType() const { return loadingType; }
    virtual void setLoadingType(LoadingType type) { loadingType = type; }
    virtual std::function<void()> getLoadOverCallBack() const { return LoadOverCallBack; }
    virtual void setLoadOverCallBack(const std::function<void()>& callback) { LoadOverCallBack = callback; }

    int getLoadedCount() const { return loadedCount; }
    int getTotalCount() const { return totalCount; }
    engine::Sprite* getProgressCover() const { return progressCover; }

    LoadingLayer() = default;

protected:
    ~LoadingLayer() override;

private:
    void parseJson();
    void addProgress();
    void addBack();
    void addAni();
    void requestTexture(const std::string& name);
    void finishLoading();
    void addSheetsOfType() const;
    void callLoadOverCallBack();

    float ProgressNow = 0.0f;
    LoadingType loadingType = LoadingTypeLevelMap;
    std::function<void()> LoadOverCallBack;
    int loadedCount = 0;
    int totalCount = 0;
    Json::Value animalAnimationJson;
    Json::Value progressAnimationJson;
    Json::Value loadingAnimationJson;
    AAObject* progressAnimation = nullptr;
    AAObject* loadingAnimation = nullptr;
    AAObject* animalAnimation = nullptr;
    engine::Sprite* progressCover = nullptr;
    // A completion after the last (a texture reported twice) finishes nothing again.
    bool hasFinished = false;
};
