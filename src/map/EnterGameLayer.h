#pragma once

#include "engine/Layer.h"

// The level-entry dialog of one level, opened over the map. For now it
// knows its level; its panel, item sales and start come with the dialog's
// own work.
class EnterGameLayer : public engine::Layer {
public:
    static EnterGameLayer* create(int level);
    using engine::Layer::init;
    bool init(int level);

    int getLevel() const { return level; }

    EnterGameLayer() = default;

protected:
    ~EnterGameLayer() override = default;

private:
    int level = 0;
};
