#pragma once

// The three in-level items, as the HUD's buttons and the purchase panel name them.
enum WeaponType : int {
    WeaponTypeBoom = 0,
    WeaponTypeColor = 1,
    WeaponTypeMock = 2,
};
