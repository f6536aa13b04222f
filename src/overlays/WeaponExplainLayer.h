#pragma once

#include "engine/Layer.h"

// The panel that explains the three items, opened by the level-entry dialog
// over itself with the dialog's input off; its close button gives it back.
class WeaponExplainLayer : public engine::Layer {
public:
    static WeaponExplainLayer* create();
    bool init() override;

    void close();

    WeaponExplainLayer() = default;

protected:
    ~WeaponExplainLayer() override = default;

private:
    void addBack();
    void addRows();
    void addMenu();
};
