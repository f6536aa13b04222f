#pragma once

class CellData;

// What buying the missing stars of a level grants, apart from how the
// screen shows it: the change records, the gold, the star total, the hearts
// of the new stars, the record and save of three stars with the three-star
// score, and the next level.
class ThreeStarPurchase {
public:
    ThreeStarPurchase() = delete;

    // `record` is the running level's, changed in place; `price` is not
    // charged when `isFree`.
    static void grant(CellData& record, int price, bool isFree);

private:
    static void grantHearts(int oldStars);
};
