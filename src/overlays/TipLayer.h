#pragma once

#include <functional>
#include <string>

#include "engine/Layer.h"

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

    virtual std::string getTitleStr() const { return titleStr; }
    virtual void setTitleStr(const std::string& title) { titleStr = title; }
    virtual std::string getContentStr() const { return contentStr; }
    virtual void setContentStr(const std::string& content) { contentStr = content; }
    virtual Callback getCallBack() const { return callBack; }
    virtual void setCallBack(const Callback& callback) { callBack = callback; }

    TipLayer() = default;

protected:
    ~TipLayer() override = default;

private:
    std::string titleStr;
    std::string contentStr;
    Callback callBack;
};
