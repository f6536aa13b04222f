#pragma once

#include <string>
#include <vector>

#include "board/MapCoordinate.h"
#include "engine/Ref.h"
#include "overlays/NewGuideType.h"

// One step of a guide script.
class NewGuide : public engine::Ref {
public:
    NewGuide() = default;

    virtual NewGuideType getType() const { return type; }
    virtual void setType(NewGuideType value) { type = value; }
    // On the level map the level of a button; in a level the HUD's item back
    // (1 bomb, 2 colour ball, 3 path marker) or, on level 8, a result-screen node.
    virtual int getTag() const { return tag; }
    virtual void setTag(int value) { tag = value; }
    virtual std::string getDialogStr() const { return dialogStr; }
    virtual void setDialogStr(std::string value) { dialogStr = std::move(value); }
    // How far the dialog is raised, as a share of the window height.
    virtual double getLocation() const { return location; }
    virtual void setLocation(double value) { location = value; }
    virtual bool getIsLast() const { return isLast; }
    virtual void setIsLast(bool value) { isLast = value; }
    virtual int getIndex() const { return index; }
    virtual void setIndex(int value) { index = value; }

    // Cells of the bubble field, in script order.
    std::vector<MapCoordinate> points;

protected:
    ~NewGuide() override = default;

private:
    NewGuideType type = static_cast<NewGuideType>(0);
    int tag = 0;
    std::string dialogStr;
    double location = 0.0;
    bool isLast = false;
    int index = 0;
};
