#include "ZelLibs/AeAction3.2/AAObjectDelegate.h"

engine::Sprite* AAObjectDelegate::getMeSpriteWithName(const char* /*name*/)
{
    return nullptr;
}

bool AAObjectDelegate::shouldPlaySoundWithName(const char* /*name*/)
{
    return true;
}

void AAObjectDelegate::nodeActionWillStart(int /*tag*/, AAObject* /*sender*/) {}

void AAObjectDelegate::nodeActionHasBeenComplete(int /*tag*/, AAObject* /*sender*/) {}
