#include "pages/account/ContactPersonRows.h"

#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_AddLinkman.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/Unanswered.h"

#include <QObject>

bool runContactPersonDialog(const ContactPersonRecord& contact)
{
    PageDialog<Obj_AddLinkman> dialog;
    auto* editor = dialog.page();
    if (!editor)
        return false;
    editor->setInputs({contact});
    dialog.execPage();
    return editor->results().saved;
}

QStringList contactPersonRows(const QVector<ContactPersonRecord>& contacts, qint64 firstNo)
{
    QStringList rows;
    for (int i = 0; i < contacts.size(); ++i) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(firstNo + i), true);
        line.addField(QStringLiteral("name"), contacts.at(i).name, true);
        line.addField(QStringLiteral("email"), contacts.at(i).email, true);
        line.format();
        rows << line.text;
    }
    return rows;
}

const ContactPersonRecord* contactOfRow(const QVector<ContactPersonRecord>& contacts, const QString& row)
{
    bool ok = false;
    const int n = row.toInt(&ok, 10);
    if (!ok || n < 1 || n > contacts.size())
        return nullptr;
    return &contacts.at(n - 1);
}

void readContactPersons(ContactPersonsRun& run)
{
    int read = DataCenterOpt::instance()->getContactPersons(run.paging, run.contacts);
    // A page past the end (the last row of the last page deleted) shows the last.
    if (read == ResultOk && pastTheLastPage(run.paging, run.contacts.size()))
        read = DataCenterOpt::instance()->getContactPersons(run.paging, run.contacts);
    if (read != ResultOk) {
        run.contacts.clear();
        run.failure = workingOffline() ? QStringLiteral("离线模式下无法查看联系人，请在线登录后再试。")
                                       : listNotReadNote(QStringLiteral("联系人"));
    }
}

bool askContactPersonDeletion(const QVector<ContactPersonRecord>& contacts, const QString& row,
                              ContactPersonDeletion& deletion)
{
    if (refusedOffline(QStringLiteral("删除联系人")))
        return false;
    if (MsgBox::askYesNo(QObject::tr("确定删除选中的联系人吗?")) != MsgBtnYes)
        return false;
    const ContactPersonRecord* contact = contactOfRow(contacts, row);
    if (!contact)
        return false;
    deletion.id = qk::toQString(contact->id);
    return true;
}

void deleteContactPerson(ContactPersonDeletion& run)
{
    run.result = DataCenterOpt::instance()->delContactPerson(run.id);
}

bool contactPersonDeleted(const ContactPersonDeletion& run)
{
    // Unknown: the list read again shows what the platform holds.
    if (run.result == ResultUnanswered) {
        MsgBox::showTip(unansweredWriteText(QStringLiteral("删除联系人"), QStringLiteral("请查看刷新后的列表"),
                                            QStringLiteral("删除一次")));
        return true;
    }
    if (run.result != 0) {
        MsgBox::showTip(QStringLiteral("删除失败!"));
        return false;
    }
    MsgBox::showSuccess(QStringLiteral("删除成功!"));
    return true;
}
