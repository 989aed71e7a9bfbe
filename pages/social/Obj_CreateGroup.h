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
    };
    static const Contract contract;

    // Set by the chat window before the dialog runs.
    struct Inputs
    {
        QVector<FriendRecord> friends;
        QString accessToken;
    };
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }

    Obj_CreateGroup();
    void pageLoaded() override;
    void loadData(int) override;

    // {total, rows:[{id,name,photo}]} of the friends, job seekers left out
    // of the rows but counted in the total.
    static QString candidateText(const QVector<FriendRecord>& friends);
    // The non-empty ids of a ";"-joined list, order and repeats kept.
    static QStringList memberList(const QString& memberIds);

public slots:
    // p3 the chosen account ids joined by ";".
    void creat(QString groupId, QString groupName, QString memberIds);

private:
    Inputs m_inputs;
};
