#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"

#include <QHash>

// Page object of the group management dialog ("groupManage"): the owner
// changes a chat group's name, logo and members.
class Obj_GroupMgr : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"groupManage"}, "groupManage", {"groupManage.html"}) {}
        const PageFunction setGroupData{this, "setGroupData"};
        const PageFunction setNote{this, "setNote"};
    };
    static const Contract contract;

    Obj_GroupMgr();
    // The group to manage; set by the opener before the dialog runs.
    void setGroupId(const QString& id) { groupId = id; }
    void pageLoaded() override;
    void loadData(int) override;

public slots:
    // Lets the user pick a picture and uploads it; the address the page shows
    // it by, or "" when nothing was uploaded.
    QString uploadLogo();
    // p1 the logo address as the page shows it, p2 the group name, p3 the
    // member account ids joined by ";".
    void confirm(QString p1, QString p2, QString p3);

private:
    void showGroup(const ChatGroupRecord& group, const QStringList& names);
    // The page shows logos from local copies: the file-server address (or
    // the empty logo) behind each address the page was given.
    QString shownLogo(const QString& address, const QString& serverAddress);

    QString groupId;
    // The group as the platform has it is on the page: only then is there
    // a name and members to save.
    bool groupShown = false;
    QString fileServerPath;
    QHash<QString, QString> logoBehind;
};
