#include "play/ShotContacts.h"

#include <array>

#include "board/HexGrid.h"
#include "board/LogicController.h"
#include "board/LogicMap.h"
#include "board/LogicNode.h"
#include "board/NodeKindController.h"
#include "foundation/ConfigUtility.h"
#include "play/Bullet.h"
#include "play/GameBallLayer.h"
#include "play/GameBulletLayer.h"

namespace {

// A flying shot meets balls only above and beside it.
constexpr std::array<NeighborType, 4> kUpperAndSideTypes{NeighborUpperLeft, NeighborUpperRight, NeighborLeft,
                                                         NeighborRight};

const ConfigUtility& config()
{
    return *ConfigUtility::getInstence();
}

}  // namespace

engine::Vec2 ShotContacts::windowToGrid(const engine::Vec2& windowPoint) const
{
    return field.convertToGirdSpaceFromLayerSpace(field.convertToLayerSpaceFromWindowSpace(windowPoint));
}

bool ShotContacts::isAtSideWall(const Bullet* shot) const
{
    // Only the wall the shot moves toward.
    if (shot->velocity.x < 0.0f) {
        return windowToGrid(shot->leftProbe).x <= 0.0f;
    }
    const float rightWall = 2.0f * config().ballRadius * static_cast<float>(field.logicMap->cols) + config().ballRadius;
    return windowToGrid(shot->rightProbe).x >= rightWall;
}

bool ShotContacts::isPastTop(const Bullet* shot) const
{
    const float rowUnit = config().rowUnit;
    return windowToGrid(shot->topProbe).y > static_cast<float>(field.logicMap->rows) * 3.0f * rowUnit + 2.0f * rowUnit;
}

bool ShotContacts::followShotCell(Bullet* shot) const
{
    LogicNode* node = shot->logicNode;
    const MapCoordinate under = field.getCoordinateOfWindowPoint(shot->getPosition());
    const LogicNode* cell = field.logicMap->getNodeAt(under);
    if (cell && field.logicMap->isEmptyCell(cell)) {
        node->coordinate = under;
        return true;
    }
    // Beside the board the shot takes the edge cell of its row, but only an
    // empty one: it must never be placed over a ball.
    const int column = under.x < 0 ? under.x + 1 : under.x >= field.logicMap->cols ? under.x - 1 : under.x;
    const LogicNode* edge = column != under.x ? field.logicMap->getNodeAt(makeMapCoordinate(column, under.y)) : nullptr;
    if (edge && field.logicMap->isEmptyCell(edge)) {
        node->coordinate = edge->coordinate;
    }
    return false;
}

LogicNode* ShotContacts::ballTouchedAt(const Bullet* shot, NeighborType type) const
{
    LogicNode* neighbor = field.logicMap->getNeighborOf(shot->logicNode->coordinate, type);
    if (!neighbor || field.logicMap->isEmptyCell(neighbor)) {
        return nullptr;
    }
    const engine::Vec2 shotPoint = field.convertToLayerSpaceFromWindowSpace(shot->getPosition());
    const float distance = pointDistance(field.getLayerPositionOf(neighbor->coordinate), shotPoint);
    return distance <= 2.0f * config().ballRadius ? neighbor : nullptr;
}

void ShotContacts::check(Bullet* shot) const
{
    if (!shot || !field.logicMap) {
        return;
    }
    LogicNode* node = shot->logicNode;
    if (isAtSideWall(shot)) {
        node->controller->bulletNeedRebound(node, nullptr);
    }
    if (isPastTop(shot)) {
        node->controller->bulletStopBy(node, nullptr);
        return;
    }
    if (followShotCell(shot)) {
        node->controller->bulletCoordinateChange(node);
    }
    for (const NeighborType type : kUpperAndSideTypes) {
        LogicNode* touched = ballTouchedAt(shot, type);
        if (!touched) {
            continue;
        }
        // A gold ball or a boss body part lets the tests go on.
        const bool isPassedOn = touched->name == "Ai0" || touched->name == "Mo0";
        touched->controller->ballWillHit(touched, type, node);
        if (!isPassedOn || field.logicMap->hasLevelEnded) {
            return;
        }
    }
}

engine::Vec2 ShotContacts::preview(Bullet* shot) const
{
    if (!shot || !field.logicMap) {
        return engine::Vec2();
    }
    // The preview calls no reaction but the cell change: a wall only turns
    // it, and it records where.
    if (isAtSideWall(shot)) {
        shot->bulletRebound();
        if (shot->bulletLayer) {
            shot->bulletLayer->mockLinePoints.push_back(shot->getPosition());
        }
    }
    if (isPastTop(shot)) {
        return shot->getPosition();
    }
    LogicNode* node = shot->logicNode;
    if (followShotCell(shot)) {
        node->controller->bulletCoordinateChange(node);
    }
    for (const NeighborType type : kUpperAndSideTypes) {
        if (const LogicNode* touched = ballTouchedAt(shot, type)) {
            // The preview follows the board's side slide, and no other rule.
            return NodeKindController::slidesPast(touched, type, node) ? engine::Vec2() : shot->getPosition();
        }
    }
    return engine::Vec2();
}
