#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"

#include <QVector>

// Page object of the group creation dialog ("creatGroup"): the recruiter
// names a new chat group and picks its members among the friends.
class Obj_CreateGroup : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"creatGroup"}, "createGroup", {"creatGroup.html"}) {}
        const PageFunction setAccessToken{this, "setAccessToken"};
        const PageFunction setOwner{this, "setOwner"};
        const PageFunction setData{this, "setData"};
        const PageFunction setNote{this, "setNote"};
    };
    static const Contract contract;

    // Set by the chat window before the dialog runs.
    struct Inputs
    {
        QVector<FriendRecord> friends;
        QString accessToken;
        // False when the chat window's read of its friends failed: the
        // dialog reads them itself.
        bool friendsRead = true;
    };
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }

    Obj_CreateGroup();
    void pageLoaded() override;
    void loadData(int) override;

    // {total, rows:[{id,name,photo}]} of the friends, job seekers left out
    // of the rows but counted in the total.
    static QString candidateText(const QVector<FriendRecord>& friends);
    // The friends a dialog offers: `friends` as the chat window read them,
    // or read here when its read failed (`read` false). False, with the
    // page's note in `failure`, when this read fails too.
    static bool offeredFriends(QVector<FriendRecord>& friends, bool read, QString& failure);
    // The non-empty ids of a ";"-joined list, order and repeats kept.
    static QStringList memberList(const QString& memberIds);

public slots:
    // p3 the chosen account ids joined by ";".
    void creat(QString groupId, QString groupName, QString memberIds);

private:
    Inputs m_inputs;
    // The last creation that got no answer: the same group tried again
    // keeps its id, so the platform knows the try for the first one.
    struct Unanswered
    {
        QString groupId, groupName, memberIds;
    } m_unanswered;
};
