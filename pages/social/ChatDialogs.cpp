/*
 * Opens the chat window's secondary dialogs and passes their page objects' social actions on
 * through its own signal. Kept dialogs go through openKeptDialog, which finds or makes one in
 * pageDialogs, hands over the inputs, shows it and refreshes it from the second opening on. Group
 * management and position notices go through openView instead and run modally, built anew each
 * time. Friends, groups and token are read from the chat object at each opening, so it must be
 * alive whenever a dialog is opened.
 */
#include "pages/social/ChatDialogs.h"

#include "app/framework/AppContext.h"
#include "app/widgets/MsgBox.h"
#include "pages/social/Obj_AddGroupMem.h"
#include "pages/social/Obj_ChatHistory.h"
#include "pages/social/Obj_CreateGroup.h"
#include "pages/social/Obj_FriendInfo.h"
#include "pages/social/Obj_GroupMgr.h"
#include "pages/social/Obj_GroupNty.h"
#include "pages/social/Obj_SearchFriend.h"
#include "pages/social/Obj_Social.h"
#include "pages/social/Obj_SocialSet.h"
#include "pages/social/SocialText.h"

#include <algorithm>

using social::loginUserId;

ChatDialogs::ChatDialogs(Obj_Social& chat) : chatObject(chat) {}

ChatDialogs::~ChatDialogs()
{
    closeAll();
}

// The chat window's destructor calls this before the chat page goes. The map is emptied after the
// deletions, so the later call from this class's own destructor finds nothing to delete twice.
void ChatDialogs::closeAll()
{
    for (HtmlWidgetModel* dialog : qAsConst(pageDialogs))
        delete dialog;
    pageDialogs.clear();
}

void ChatDialogs::relaySocialActions(Obj_Base* object)
{
    // Every page object reaches this window through the main view when there
    // is one; a second road would carry each action twice (a group notice
    // sent twice).
    if (object && !AppContext::instance().hub())
        connect(object, &Obj_Base::socialAction, this, &ChatDialogs::socialAction);
}

// A first opening runs make, prepare and show; a later one runs prepare, show and refresh. The
// callbacks are called before this returns and are not stored, which is why callers may capture
// their arguments by reference.
void ChatDialogs::openKeptDialog(const QString& viewKey, HtmlWidgetModel* (*make)(),
                                 const std::function<void(Obj_Base*)>& prepare,
                                 const std::function<void(Obj_Base*)>& refresh, bool inputsAfterShow)
{
    HtmlWidgetModel* dialog = pageDialogs.value(viewKey);
    const bool kept = dialog != nullptr;
    if (!dialog) {
        dialog = make();
        // Once per dialog: the object lives as long as the dialog.
        relaySocialActions(dialog->pageObject());
    }
    Obj_Base* object = dialog->pageObject();
    if (prepare && object && !inputsAfterShow)
        prepare(object);
    dialog->allowCloseAgain();
    dialog->showNormal();
    if (prepare && object && inputsAfterShow)
        prepare(object);
    if (!kept)
        pageDialogs.insert(viewKey, dialog);
    else if (refresh && object)
        refresh(object);
}

void ChatDialogs::openFriendInfo(const QString& p1)
{
    // On reuse, loadData(0) runs after the new account id is set, never before it.
    openKept<Obj_FriendInfo>(
        [&p1](Obj_Base* object) {
            if (auto* info = qobject_cast<Obj_FriendInfo*>(object))
                info->setAccountId(p1);
        },
        [](Obj_Base* object) { object->loadData(0); });
}

void ChatDialogs::openCreateGroup()
{
    // Prepare runs for a kept dialog too, so the friend list and token are taken afresh at every
    // opening.
    openKept<Obj_CreateGroup>(
        [this](Obj_Base* object) {
            if (auto* create = qobject_cast<Obj_CreateGroup*>(object))
                create->setInputs({chatObject.friendList(), chatObject.token(), chatObject.friendsRead()});
        },
        [](Obj_Base* object) { object->loadData(0); });
}

void ChatDialogs::openHistory(const QString& owner, const QString& peer)
{
    openKept<Obj_ChatHistory>(
        [&owner, &peer](Obj_Base* object) {
            if (auto* history = qobject_cast<Obj_ChatHistory*>(object))
                history->setConversation(owner, peer);
        },
        [](Obj_Base* object) {
            if (auto* history = qobject_cast<Obj_ChatHistory*>(object))
                history->loadRecords();
        });
}

void ChatDialogs::openAddMember(const QString& group)
{
    // The final true hands the inputs over after the dialog is shown. On later openings pageLoaded
    // still comes last, with the new group already set.
    openKept<Obj_AddGroupMem>(
        [this, &group](Obj_Base* object) {
            if (auto* add = qobject_cast<Obj_AddGroupMem*>(object))
                add->setInputs({chatObject.friendList(), chatObject.token(), group, chatObject.friendsRead()});
        },
        [](Obj_Base* object) { object->pageLoaded(); }, true);
}

void ChatDialogs::openGroupManager(const QString& id)
{
    // The local copy keeps the found iterator valid through the owner check below.
    const QVector<ChatGroupRecord> groups = chatObject.groupList();
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&id](const ChatGroupRecord& g) { return qk::toQString(g.id) == id; });
    // A group the list has not brought yet: nothing to manage.
    if (group == groups.end())
        return;
    if (qk::toQString(group->owner) != loginUserId()) {
        MsgBox::showTip(QString::fromUtf8("您不是管理员,没有权限进行此项操作!"));
        return;
    }
    openView<Obj_GroupMgr>([&id](HtmlWidgetModel& dialog) {
        auto* manager = dialog.pageObject<Obj_GroupMgr>();
        // Returning false makes openView give up before the dialog runs.
        if (!manager)
            return false;
        manager->setGroupId(id);
        return true;
    });
}

void ChatDialogs::openGroupNotice(const QString& positionId)
{
    const QVector<ChatGroupRecord> groups = chatObject.groupList();
    openView<Obj_GroupNty>([&](HtmlWidgetModel& dialog) {
        auto* notice = dialog.pageObject<Obj_GroupNty>();
        if (!notice)
            return false;
        notice->setInputs({positionId, groups});
        return true;
    });
}

void ChatDialogs::openSearchFriend()
{
    // With both callbacks empty, a later opening only shows the kept dialog again.
    openKept<Obj_SearchFriend>({}, {});
}

void ChatDialogs::openSettings()
{
    openKept<Obj_SocialSet>({}, {});
}
