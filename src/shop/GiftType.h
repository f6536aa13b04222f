#pragma once

// Which gift the gift popup offers; no screen opens 2.
enum GiftType {
    GiftTypeNovice = 0,
    GiftTypePack = 1,
    GiftTypeTask = 3,
};
