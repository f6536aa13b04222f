#pragma once

// What the four native functions of the Java activity do in the game. The
// Java side calls them on the main thread.
class GameNativeCallbacks {
public:
    GameNativeCallbacks() = delete;

    // Hands the four to the engine's native entry points.
    static void install();

    // Sound on or off for the next time a menu or a launch applies the flags.
    static void openSound();
    static void closeSound();
    // A purchase of `payType` was billed: queued for the purchase schedule.
    static void buyOver(int payType);
    // A rewarded video ended: the level map's reward, else the prompt's
    // gold offer, else the in-level reward.
    static void finishVideo();

private:
    static void setSoundFlags(bool on);
};
