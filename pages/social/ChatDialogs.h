#pragma once
#include "app/framework/HtmlWidgetModel.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Obj_Base;
class Obj_Social;

// The social dialogs the chat window opens, each by its page class: the
// modal ones for one run (a group's management, a position notice), the
// kept ones made once and shown again (a person's profile, a new group, the
// history, adding members, the friend search, the settings). Their page
// objects' social actions reach the window.
class ChatDialogs : public QObject
{
    Q_OBJECT
public:
    explicit ChatDialogs(Obj_Social& chat);
    ~ChatDialogs() override;
    // Deletes the kept dialogs.
    void closeAll();
    // The kept dialog of a social view; null before its first opening.
    HtmlWidgetModel* pageDialog(const QString& viewKey) const { return pageDialogs.value(viewKey); }

    void openFriendInfo(const QString& p1);
    void openCreateGroup();
    // A history by its owner and peer: the user and a person, or a group
    // and no peer.
    void openHistory(const QString& owner, const QString& peer);
    void openAddMember(const QString& group);
    // For the group's owner only (others are told).
    void openGroupManager(const QString& id);
    void openGroupNotice(const QString& positionId);
    void openSearchFriend();
    void openSettings();

signals:
    // The dialogs' page objects' social actions, for the window.
    void socialAction(quint32 a, QStringList param);

private:
    // Runs the dialog of the page class modally; prepare hands the page
    // object its inputs first. The object's social actions reach the window.
    template <class Page>
    void openView(const std::function<bool(HtmlWidgetModel&)>& prepare = {})
    {
        PageDialog<Page> dialog;
        if (prepare && !prepare(dialog))
            return;
        relaySocialActions(dialog.pageObject());
        dialog.execPage();
    }
    // Shows the kept dialog of the page class without waiting, creating it
    // on first use. prepare hands the page object its inputs (before
    // showing, or after when inputsAfterShow); refresh runs on every later
    // opening.
    template <class Page>
    void openKept(const std::function<void(Obj_Base*)>& prepare, const std::function<void(Obj_Base*)>& refresh,
                  bool inputsAfterShow = false)
    {
        openKeptDialog(
            Page::contract.viewKey(), []() -> HtmlWidgetModel* { return new PageDialog<Page>(); }, prepare, refresh,
            inputsAfterShow);
    }
    void openKeptDialog(const QString& viewKey, HtmlWidgetModel* (*make)(),
                        const std::function<void(Obj_Base*)>& prepare, const std::function<void(Obj_Base*)>& refresh,
                        bool inputsAfterShow);
    void relaySocialActions(Obj_Base* object);

    Obj_Social& chatObject;
    QMap<QString, HtmlWidgetModel*> pageDialogs;
};
