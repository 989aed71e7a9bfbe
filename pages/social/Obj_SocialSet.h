#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the chat settings dialog ("setting", script name
// "socialSet"): whether the chat starts online and which incoming messages
// raise the pop-up, stored per user.
class Obj_SocialSet : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"setting"}, "socialSet", {"setting.html"}) {}
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    Obj_SocialSet();
    void pageLoaded() override;

    // The settings text the page receives (stored values, defaults for the
    // empty ones).
    static QString settingsText();

public slots:
    // The names are the page's: `groupMessage` is stored as "chatting_msg"
    // (messages from friends), `conversation` as "groupNty_msg" (group
    // messages).
    void change(QString state, QString groupMessage, QString conversation, QString temporaryConversation);
};
