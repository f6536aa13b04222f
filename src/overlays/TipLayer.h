#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"

namespace engine {
class Menu;
}

// The game's small prompt: a title, a text and a close button; with an
// empty text, the offer of gold for a rewarded video.
class TipLayer : public engine::Layer {
public:
    using Callback = std::function<void()>;

    static TipLayer* create(const std::string& title, const std::string& content, const Callback& callback);
    // Set by every new prompt and left set by its video button: while set,
    // the next rewarded video that ends pays the prompt's gold. Only ever
    // compared with null; the prompt it names may be gone.
    static TipLayer* getInstance();
    // Clears the mark; touches no prompt.
    static void setInstance();

    using engine::Layer::init;
    bool init(const std::string& title, const std::string& content, const Callback& callback);

    virtual std::string getTitleStr() const { return TitleStr; }
    virtual void setTitleStr(const std::string& title) { TitleStr = title; }
    virtual std::string getContentStr() const { return ContentStr; }
    virtual void setContentStr(const std::string& content) { ContentStr = content; }
    virtual Callback getCallBack() const { return CallBack; }
    virtual void setCallBack(const Callback& callback) { CallBack = callback; }

    void closeCB(engine::Ref* sender);
    void addGoldByVideo(engine::Ref* sender);

    engine::Menu* getTipMenu() const { return tipMenu; }

    TipLayer() = default;

protected:
    // A prompt taken away by its screen, not by its video button, leaves no
    // mark behind: a later video must not pay for an offer nobody took.
    ~TipLayer() override;

private:
    void addBack();
    void addTitle();
    void addContent();
    void addMenu();
    bool isVideoOffer() const { return ContentStr.empty(); }

    std::string TitleStr;
    std::string ContentStr;
    Callback CallBack = [] {};
    engine::Menu* tipMenu = nullptr;
    bool hasStartedVideo = false;
};
