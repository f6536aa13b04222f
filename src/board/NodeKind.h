#pragma once

// The kind number of a cell's controller, chosen by the two-letter token of
// its name. 7 and 8 are the factory's numbers for the boss tokens; the loader
// never keeps them and turns those cells into 0, 13 or 14 instead.
enum NodeKind : int {
    NodeKindEmpty = 0,       // "Nd"
    NodeKindPlain = 1,       // "No"; colour 7 is the colourful ball
    NodeKindSpreading = 2,   // "Sp"
    NodeKindPaint = 3,       // "Pr"
    NodeKindBlock = 4,       // "Wd"
    NodeKindTwoHit = 5,      // "St"
    NodeKindGold = 6,        // "Mo"
    NodeKindBossBodyToken = 7,    // "Ai"
    NodeKindBossAnchorToken = 8,  // "Dp"
    NodeKindStone = 9,       // "Ga", a block like "Wd"
    NodeKindSteel = 10,      // "Mt", the steel shot
    NodeKindBomb = 11,       // "Bm", the bomb shot
    NodeKindFriend = 12,     // "Ky", the trapped friend
    NodeKindBossAnchor = 13, // the "Dp" cell of a boss level
    NodeKindBossBody = 14,   // an "Ai" cell of a boss level
};

// The colour of the colourful ball "No7".
constexpr int kColorfulBallColor = 7;
