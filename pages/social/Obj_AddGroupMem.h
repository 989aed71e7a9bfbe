#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"

#include <QVector>

// Page object of the member adding dialog ("addGroupMember"): friends who
// are not yet members are added to a chat group.
class Obj_AddGroupMem : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"addGroupMember"}, "addGroupMem", {"addGroupMember.html"}) {}
        const PageFunction setAccessToken{this, "setAccessToken"};
        const PageFunction setGroupId{this, "setGroupId"};
        const PageFunction setData{this, "setData"};
        const PageFunction setNote{this, "setNote"};
    };
    static const Contract contract;

    // Set by the chat window before the dialog runs.
    struct Inputs
    {
        QVector<FriendRecord> friends;
        QString accessToken;
        QString groupId;
        bool friendsRead = true; // as Obj_CreateGroup::Inputs
    };
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }

    Obj_AddGroupMem();
    void pageLoaded() override;

public slots:
    // The chosen account ids joined by ";".
    void add(QString memberIds);
    void test() {}

private:
    Inputs m_inputs;
    // The group's members were read: the friends offered are not members.
    bool m_membersRead = false;
};
