/*
 * Numbers GL contexts from a counter that closing does not reset: 1, then 0 while closed, then 2.
 */
#include "engine/GraphicsContext.h"

namespace engine {

namespace {

unsigned lastNumber = 0;
unsigned currentNumber = 0;

}  // namespace

unsigned GraphicsContext::opened()
{
    currentNumber = ++lastNumber;
    return currentNumber;
}

void GraphicsContext::closed()
{
    currentNumber = 0;
}

unsigned GraphicsContext::current()
{
    return currentNumber;
}

}  // namespace engine
