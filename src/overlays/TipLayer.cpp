#include "overlays/TipLayer.h"

namespace {

TipLayer* instance = nullptr;

}  // namespace

TipLayer* TipLayer::create(const std::string& title, const std::string& content, const Callback& callback)
{
    return engine::createAndInit<TipLayer>(title, content, callback);
}

TipLayer* TipLayer::getInstance()
{
    return instance;
}

void TipLayer::setInstance()
{
    instance = nullptr;
}

bool TipLayer::init(const std::string& title, const std::string& content, const Callback& callback)
{
    if (!Layer::init()) {
        return false;
    }
    instance = this;
    setTitleStr(title);
    setContentStr(content);
    setCallBack(callback);
    return true;
}
