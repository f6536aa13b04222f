/*
 * Takes a dying delegate off the schedule, if one exists, and ignores purchase results by default.
 */
#include "GlobalMessageDelegate.h"

#include "GameUtil.h"
#include "GlobalSchedule.h"

GlobalMessageDelegate::~GlobalMessageDelegate()
{
    if (GameUtil::globalSchedule != nullptr) {
        GameUtil::globalSchedule->forgetDelegate(this);
    }
}

void GlobalMessageDelegate::buySuccess(PayType /*type*/) {}
