#include "pages/account/SystemMessages.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/RecordText.h"
#include "pages/account/Obj_SycRec.h"
#include "pages/sharing/Obj_RsmShareMsg.h"
#include "pages/sharing/Obj_ShareRecord.h"

#include <QLabel>

namespace {
enum MessageKind {
    KindRecommendation = 9, // resumes the platform recommends
    KindFriendShare = 22,   // resumes a friend shared
    KindCanShare = 24,      // resumes that can be shared today
};

QString text(const std::string& recordText)
{
    return fromRecordTextToQString(recordText).trimmed();
}

// The sender by the naming rule (the list that showed the message put his
// real name on file); record text.
std::string senderOf(const ReceiveMessageRecord& message)
{
    return qk::colleagueNameOf(message.sendAccountId, std::string(), std::string(), message.sendAccountName);
}

// The notice itself: its title over the text, who sent it and when.
void showNotice(const ReceiveMessageRecord& message)
{
    QString title = text(message.title);
    if (title.isEmpty())
        title = QStringLiteral("系统消息");
    QString body = text(message.content);
    if (body.isEmpty())
        body = title;
    const QString from = text(senderOf(message));
    const QString at = text(message.receiveTime);
    if (!from.isEmpty() || !at.isEmpty())
        body += QStringLiteral("\n\n") + QStringList{from, at}.join(QLatin1Char(' ')).trimmed();
    MsgBox box(title, body, MsgIconNormal, MsgBtnOk, nullptr);
    // The platform's text, never markup.
    box.textLabel()->setTextFormat(Qt::PlainText);
    box.exec();
}
} // namespace

void openSystemMessage(Obj_Base* opener, const ReceiveMessageRecord& message)
{
    const QString id = QString::fromStdString(message.id);
    switch (QString::fromStdString(message.msgKind).toInt()) {
    case KindRecommendation: {
        PageDialog<Obj_SycRec> dialog;
        if (auto* events = dialog.page()) {
            events->setInputs({id});
            dialog.execPage();
            return;
        }
        break;
    }
    case KindFriendShare: {
        // Several resumes: the share record's detail; one: the message
        // itself, with who shared it.
        if (message.relTotal > 1) {
            PageDialog<Obj_ShareRecord> dialog("shareRecordDetail");
            if (auto* record = dialog.page()) {
                record->setInputs({id, QString::fromStdString(message.receiveTime).left(10)});
                dialog.execPage();
                return;
            }
            break;
        }
        PageDialog<Obj_RsmShareMsg> dialog;
        if (auto* shared = dialog.page()) {
            shared->setInputs({id, QString::fromStdString(senderOf(message))});
            dialog.execPage();
            return;
        }
        break;
    }
    case KindCanShare: emit opener->ObjMsg(OM_ViewCanShare); return;
    default: break;
    }
    showNotice(message);
}
