/*
 * Gives an owner neutral answers, so that it overrides just the callbacks it needs.
 */
#include "ZelLibs/AeAction3.2/AATimeLineDelegate.h"

#include "ZelLibs/AeAction3.2/AeAnimationTimeLine.h"

engine::Sprite* AATimeLineDelegate::getMeSpriteWithName(const char* /*name*/)
{
    return nullptr;
}

bool AATimeLineDelegate::shouldPlaySoundWithName(const char* /*name*/)
{
    return false;
}

void AATimeLineDelegate::nodeActionWillStart(int /*tag*/) {}

void AATimeLineDelegate::nodeActionHasBeenComplete(int /*tag*/) {}

void AATimeLineDelegate::timeLineHasBeenComplete(AATimeLine* timeLine)
{
    // The timeline must not be null here. An override that skips this base version also drops the
    // call by tag.
    nodeActionHasBeenComplete(timeLine->getTag());
}
