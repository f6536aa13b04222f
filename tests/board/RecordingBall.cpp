/*
 * Turns each sprite call the board makes into one line of text, built from a word for the call and
 * its arguments, and appends it under the ball's name to a log that lives outside the ball. Lines
 * therefore stand in the order of the calls, across all balls that share the log, and delays are
 * written down as numbers, not waited for.
 */
#include "RecordingBall.h"

#include <sstream>
#include <utility>

#include "board/LogicNode.h"

namespace boardtest {

namespace {

// Puts one space before each value, so "destroy" with 0.25f gives "destroy 0.25". The stream's
// default format drops trailing zeros: 20.0f is written as 20, and expected lines must be spelled
// that way.
template <class... Values>
std::string joined(const char* what, Values... values)
{
    std::ostringstream text;
    text << what;
    ((text << ' ' << values), ...);
    return text.str();
}

std::string cellOf(MapCoordinate cell)
{
    return std::to_string(cell.x) + ',' + std::to_string(cell.y);
}

}  // namespace

// The log is held by reference and must outlive the ball. An empty name leaves out the "name: "
// prefix.
RecordingBall::RecordingBall(std::string name, std::vector<std::string>& log, BoardView* field)
    : name_(std::move(name)), log_(log), field_(field)
{
}

void RecordingBall::record(const std::string& call)
{
    log_.push_back(name_.empty() ? call : name_ + ": " + call);
}

void RecordingBall::createScore(const char* text, float delay)
{
    record(joined("score", text, delay));
}

void RecordingBall::createClearBoom(float delay, int colour)
{
    record(joined("burst", delay, colour));
}

void RecordingBall::createFloatLabel(int score, float delay)
{
    record(joined("praise", score, delay));
}

void RecordingBall::createComboDelay(float delay)
{
    record(joined("combo", delay));
}

void RecordingBall::createGoldEffect(float delay)
{
    record(joined("gold", delay));
}

void RecordingBall::createDye()
{
    record("dye");
}

void RecordingBall::updateScore()
{
    record("updateScore");
}

void RecordingBall::destroy(float delay)
{
    record(joined("destroy", delay));
}

void RecordingBall::drop(float delay)
{
    record(joined("drop", delay));
}

void RecordingBall::shakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay)
{
    record(joined("shake from", cellOf(source), duration, distance, delay));
}

void RecordingBall::unshakeWithMapCoordinate(MapCoordinate source, float duration, float distance, float delay)
{
    record(joined("unshake toward", cellOf(source), duration, distance, delay));
}

void RecordingBall::reActionShake()
{
    record("bounce");
}

void RecordingBall::changeBallTo(LogicNode* cell)
{
    record("change to " + cell->name);
}

void RecordingBall::gameWin()
{
    record("gameWin");
}

void RecordingBall::goldEnterScreen(float value)
{
    record(joined("goldEnterScreen", value));
}

}  // namespace boardtest
