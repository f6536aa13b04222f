#pragma once

#include <string>

#include "board/MapCoordinate.h"
#include "engine/Ref.h"

class BallView;
class BulletView;
class LogicController;
class LogicMap;

// One cell of the board, or the shot in the launcher or in flight. A board
// cell is never replaced: placing, painting and emptying rewrite its name,
// kind and colour in place.
class LogicNode : public engine::Ref {
public:
    LogicNode();
    ~LogicNode() override;

    // A new node of the token's kind, named token + colour ("No3"), with one
    // reference for the caller; null for a token the factory does not know.
    static LogicNode* nodeWithTexture(const char* token, int colour, LogicMap* map);
    // The kind number of a two-letter token, or -1.
    static int kindOfToken(const std::string& token);

    // (-1, -1) until the node is placed or a flying shot enters a cell.
    MapCoordinate coordinate{-1, -1};
    int color = 0;
    // Token and colour digit; "Nd0" when empty, "" for the boss cells. The
    // sprite frame is the name followed by ".png".
    std::string name;
    // Set by the view; not owned. Cleared when the cell is emptied.
    BallView* ball = nullptr;
    BulletView* bullet = nullptr;
    // Owned: made with the node, released by its destructor.
    LogicController* controller = nullptr;
    LogicMap* map = nullptr;
    // The searches' scratch mark, false outside a search; for a steel shot:
    // counting of its range has begun.
    bool visited = false;
    bool doubleTexture = false;
    // 1 on a two-hit ball hit once; for a steel shot, the row where its range
    // counting began.
    int mark = 0;
};
