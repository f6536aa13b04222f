#pragma once

#include <functional>

// Tells the player that something bought or earned could not be stored, so
// it is not shown as a success: the application's handler shows the notice
// on the running screen. One notice at a time: a report while one is showing
// is only logged. Main thread only.
class DiskFullNotice {
public:
    static constexpr const char* kText = "存储空间已满,请清理后重试!";

    DiskFullNotice() = delete;

    // `show` gets the call to make when its notice closes. Empty: logged only.
    static void setHandler(std::function<void(const std::function<void()>& onClosed)> show);
    // `what` names what was not stored, for the log.
    static void report(const char* what);
    static bool isShowing();
};
