/*
 * Unregisters a receiver as it is destroyed, if the schedule still exists, and makes buySuccess
 * optional to override.
 */
#include "foundation/GlobalMessageDelegate.h"

#include "foundation/GameUtil.h"
#include "foundation/GlobalSchedule.h"

GlobalMessageDelegate::~GlobalMessageDelegate()
{
    if (GameUtil::globalSchedule != nullptr) {
        GameUtil::globalSchedule->forgetDelegate(this);
    }
}

void GlobalMessageDelegate::buySuccess(PayType /*type*/) {}
