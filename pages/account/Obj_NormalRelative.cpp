#include "pages/account/Obj_NormalRelative.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "pages/account/ContactPersonRows.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"

const Obj_NormalRelative::Contract Obj_NormalRelative::contract;

Obj_NormalRelative::Obj_NormalRelative() : Obj_Base(contract, nullptr)
{
    m_paging.pageNo = 1;
    m_paging.pageSize = 10;
}

void Obj_NormalRelative::loadData(int)
{
    // The contact persons are the platform's: offline the list says so
    // rather than that there are none.
    if (workingOffline()) {
        m_contacts.clear();
        callPage(contract.setOffline, {QStringLiteral("离线模式下无法查看常用联系人，请在线登录后再试。")});
        return;
    }
    resizePages(m_paging, AppContext::instance().maximized ? 15 : 10);
    // The rows and their paging change together when the read comes back.
    startLoad(ContactPersonsRun{m_paging, {}, {}}, &readContactPersons, [this](ContactPersonsRun& r) {
        m_paging = r.paging;
        m_contacts = std::move(r.contacts);
        // A list the platform did not give is not an empty one.
        if (!r.failure.isEmpty()) {
            callPage(contract.setOffline, {r.failure});
            return;
        }
        FormatStr_List list;
        list.pageSize = m_paging.pageSize;
        list.pageNo = m_paging.pageNo;
        list.total = int(m_paging.totalCount);
        list.totalPages = int(m_paging.totalPages);
        list.rows = contactPersonRows(m_contacts, qint64(m_paging.pageSize) * (m_paging.pageNo - 1) + 1);
        list.format();
        callPage(contract.setData, {list.text});
    });
}

void Obj_NormalRelative::addContactPerson()
{
    if (refusedOffline(QStringLiteral("新增联系人")))
        return;
    if (runContactPersonDialog(ContactPersonRecord()))
        loadData(0);
}

void Obj_NormalRelative::edit(QString p1)
{
    const ContactPersonRecord* contact = contactOfRow(m_contacts, p1);
    if (contact && runContactPersonDialog(*contact))
        loadData(0);
}

void Obj_NormalRelative::del(QString p1)
{
    ContactPersonDeletion deletion;
    if (!askContactPersonDeletion(m_contacts, p1, deletion))
        return;
    startAction(deletion, &deleteContactPerson, [this](ContactPersonDeletion& d, const QString&) {
        if (contactPersonDeleted(d))
            loadData(0);
    });
}

void Obj_NormalRelative::goToPage(QString p1)
{
    bool ok = false;
    const int n = p1.toInt(&ok, 10);
    m_paging.pageNo = ok ? n : 0;
    loadData(0);
}
