#pragma once

#include <string>

class MessageCenterUI;

// The receiver of a message-centre panel's events. The game shows no such
// panel, so nothing calls these; the main menu takes the interface so that
// its layout of bases stays as the rest of the game expects.
class MessageCenterUIDelegate {
public:
    virtual ~MessageCenterUIDelegate() = default;

    virtual void didMessageTellYouOpenURL(std::string url);
    virtual void didMessageTellYouDoCustom(std::string custom);
    virtual void didMessageUiClosed(MessageCenterUI* panel);
};
