#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the chat history dialog ("chatRecord"): the stored
// messages of one conversation with a person or a group, newest first,
// searchable, deleted as a whole on request.
class Obj_ChatHistory : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"chatRecord"}, "chatRecord", {"chatRecord.html"}) {}
        const PageFunction setChatSessionList{this, "setChatSessionList"};
        const PageFunction setChatRecord{this, "setChatRecord"};
    };
    static const Contract contract;

    Obj_ChatHistory();
    // Person mode: the user's account id and the other person's; group
    // mode: the group's id and an empty peer.
    void setConversation(const QString& owner, const QString& peer);
    void pageLoaded() override;
    void loadRecords();

public slots:
    void searchRecord(QString p1);
    void refreshRecord(QString p1);
    void deleteRecord(QString p1);
    // Plays a listed voice message (social::playVoice); true when started.
    bool playVoice(QString location);

private:
    QString ownerId;
    QString peerId;
    QString keyword;
};
