#include "pages/account/Obj_AddLinkman.h"

#include "app/framework/InputChecks.h"
#include "app/widgets/MsgBox.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"

const Obj_AddLinkman::Contract Obj_AddLinkman::contract;

Obj_AddLinkman::Obj_AddLinkman() : Obj_Base(contract, nullptr) {}

void Obj_AddLinkman::loadData(int)
{
    // Record text is page-safe; an input's value is plain.
    setElementValue(QStringLiteral("name"), fromRecordTextToQString(m_contact.name));
    setElementValue(QStringLiteral("email"), fromRecordTextToQString(m_contact.email));
}

void Obj_AddLinkman::confirm(QString p1, QString p2)
{
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("姓名不能为空!"));
        return;
    }
    if (!isValidEmail(p2)) {
        MsgBox::showTip(QStringLiteral("请输入正确的邮箱!"));
        return;
    }
    // The contact persons are kept on the platform only.
    if (refusedOffline(QStringLiteral("保存联系人")))
        return;
    m_contact.name = toRecordText(p1);
    m_contact.email = toRecordText(p2);
    struct Save
    {
        ContactPersonRecord contact; // in, and its id out
        int result = -1;             // out
    };
    startAction(
        Save{m_contact, -1},
        [](Save& s) { s.result = DataCenterOpt::instance()->saveOrUpdateContactPerson(s.contact); },
        [this](Save& s, const QString&) {
            // It may be kept: the list reads again when the dialog closes,
            // and the same again from here is kept once.
            if (s.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("保存"), QStringLiteral("请稍后查看联系人列表"),
                                                    QStringLiteral("保存一次")));
                m_results.saved = true;
                return;
            }
            if (s.result == ResultCallFailed) {
                // Deleted meanwhile (another window): the list reads again.
                MsgBox::showTip(QStringLiteral("该联系人已被删除!"));
                m_results.saved = true;
                emit ObjMsg(ObjMessage(OM_Close));
                return;
            }
            if (s.result != 0) {
                MsgBox::showTip(QStringLiteral("操作失败!"));
                return;
            }
            m_contact = s.contact;
            MsgBox::showSuccess(QStringLiteral("操作成功!"));
            m_results.saved = true;
            emit ObjMsg(ObjMessage(OM_Close));
        });
}
