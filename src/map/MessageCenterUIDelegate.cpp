/*
 * Empty bodies let an implementer override just the events it wants to answer.
 */
#include "map/MessageCenterUIDelegate.h"

void MessageCenterUIDelegate::didMessageTellYouOpenURL(std::string /*url*/) {}

void MessageCenterUIDelegate::didMessageTellYouDoCustom(std::string /*custom*/) {}

void MessageCenterUIDelegate::didMessageUiClosed(MessageCenterUI* /*panel*/) {}
