#pragma once

// What one run of the game reports to the benchmark that started it. Plain
// data: it crosses a pipe from the run's own process.

// A moment of the run: game time (frames of 1/60 s), and the real and the
// processor time since the host began to run, all in seconds.
struct RunMoment {
    bool isSeen = false;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
};

struct RunFigures {
    // The first frame, after the launch has built the main menu.
    RunMoment firstFrame;
    // The main menu takes touches and the waiting overlay neither shows nor is due.
    RunMoment menuUsable;
    // The frame the host delivers the main menu's start tap, and the first
    // frame of the map past its loading screen.
    RunMoment startTap;
    RunMoment mapShown;
    // The entry dialog's start tap, the level's scene on the stage (its
    // loading screen), its layers built, its input open, and its end.
    RunMoment entryStartTap;
    RunMoment levelSceneShown;
    RunMoment levelLoaded;
    RunMoment levelPlayable;
    RunMoment levelEnded;
    // The frames of the level in play, from the plan's time to its end.
    int playFrames = 0;
    double playWallSeconds = 0.0;
    double playCpuSeconds = 0.0;
    double longestPlayFrameSeconds = 0.0;
    // The game time that longest frame ended.
    double longestPlayFrameAt = 0.0;
    // Drawn, over those frames.
    double playDrawCalls = 0.0;
    double playQuads = 0.0;
    // Of the run's process, from the kernel once it has ended.
    double peakMemoryMegabytes = 0.0;
};
