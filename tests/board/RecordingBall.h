#pragma once

#include <string>
#include <vector>

#include "board/BallView.h"

class BoardView;

namespace boardtest {

// A bubble's sprite that writes down what the board asks of it, one line a
// call ("destroy 0.25"), into a log that several balls may share.
class RecordingBall : public BallView {
public:
    RecordingBall(std::string name, std::vector<std::string>& log, BoardView* field = nullptr);
    ~RecordingBall() override = default;

    BoardView* getBallLayer() const override { return field_; }
    void createScore(const char* text, float delay) override;
    void createClearBoom(float delay, int colour) override;
    void createFloatLabel(int score, float delay) override;
    void createComboDelay(float delay) override;
    void createGoldEffect(float delay) override;
    void createDye() override;
    void updateScore() override;
    void destroy(float delay) override;
    void drop(float delay) override;
    void shakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay) override;
    void unshakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay) override;
    void reActionShake() override;
    void changeBallTo(LogicNode* cell) override;
    void gameWin() override;
    void goldEnterScreen(float value) override;

private:
    void record(const std::string& call);

    std::string name_;
    std::vector<std::string>& log_;
    BoardView* field_;
};

}  // namespace boardtest
