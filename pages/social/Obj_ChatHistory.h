#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"

// Page object of the chat history dialog ("chatRecord"): the stored
// messages of one conversation with a person or a group, newest first,
// searchable, deleted as a whole on request once the user confirms it.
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
    // Plays a listed voice message: its audio file is fetched now and
    // played (social::playVoice); true when started.
    bool playVoice(QString serverPath);

private:
    // Draws the conversation; a group conversation passes its group, or
    // why the platform did not give it (groupNote).
    void showRecords(const FriendInfoRecord& profile, const ChatGroupRecord& group, const QString& groupNote);

    QString ownerId;
    QString peerId;
    QString keyword;
    QString shownName; // the person's name or the group's, as shown
};
