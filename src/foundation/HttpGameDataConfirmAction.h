#pragma once

// Which way a change record moves the player's stock.
enum HttpGameDataConfirmAction : int {
    HttpGameDataConfirmActionSpend = 0,
    HttpGameDataConfirmActionGain = 1,
};
