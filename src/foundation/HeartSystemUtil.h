#pragma once

#include <cstdint>

#include "engine/Node.h"

// The player's hearts: starting a level costs three, and below the cap one
// comes back every 360 s, also while the game is not running. The state is
// kept in the save ("CurrentHeart", "LastTime", "HeartTime"); every heart
// granted or spent is queued for the server. A node for the scheduler's
// sake, never on stage. Main thread only.
class HeartSystemUtil : public engine::Node {
public:
    static constexpr int kHeartsPerLevel = 3;
    static constexpr int kRefillSeconds = 360;
    static constexpr int kLeastMaxHearts = 15;

    // Made on first use from the save: loads the state, granting the hearts
    // that fell due meanwhile, and ticks every frame.
    static HeartSystemUtil* getInstance();
    // The application's shutdown; the next getInstance loads the save again.
    static void destroyInstance();

    // Seconds to the next heart; 0 when full, or when a heart is due at the
    // next second.
    virtual int getCurTime() const { return curTime; }
    virtual void setCurTime(int seconds) { curTime = seconds; }
    virtual int getCurHearts() const { return curHearts; }
    virtual void setCurHearts(int hearts) { curHearts = hearts; }
    virtual int getMaxHearts() const { return maxHearts; }
    virtual void setMaxHearts(int hearts);

    // Spends the three hearts of a level start; false, changing nothing,
    // when fewer are left.
    bool useHeart();
    // Adds hearts past the cap if need be; the caller queues its own record.
    void addHeart(int hearts);
    // What of `offered` hearts fits below the cap now: a sale of hearts adds
    // no more, and hearts already above the cap are kept (0 then).
    int heartsBelowCap(int offered) const;
    void saveTime();
    void loadTime();

    // Saves (the app goes to the background).
    void pause() override;
    // Loads, granting what fell due while the app was away.
    void resume() override;
    // Counts whole seconds, at most one a frame.
    void update(float dt) override;

    HeartSystemUtil();

protected:
    ~HeartSystemUtil() override;

private:
    bool init() override;
    static std::int64_t nowSeconds();
    static void queueHeartChange(int action, int count);
    void setFull();

    int curTime = 0;
    int curHearts = 0;
    int maxHearts = kLeastMaxHearts;
    float secondAccumulator = 0.0f;
    // The latest moment the heart state was read or saved at (seconds).
    std::int64_t heartClock = 0;
    // False when the save's heart state could not be read: the timer then
    // grants, queues and stores nothing, so no gain is made up and the real
    // state is not overwritten.
    bool isStateKnown = true;
};
