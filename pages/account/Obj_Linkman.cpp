#include "pages/account/Obj_Linkman.h"

#include "app/framework/FormatStr.h"
#include "pages/account/ContactPersonRows.h"

const Obj_Linkman::Contract Obj_Linkman::contract;

Obj_Linkman::Obj_Linkman() : Obj_Base(contract, nullptr)
{
    m_paging.pageNo = 1;
    m_paging.pageSize = -1; // all of them on one page
}

void Obj_Linkman::loadData(int)
{
    startLoad(ContactPersonsRun{m_paging, {}, {}}, &readContactPersons, [this](ContactPersonsRun& r) {
        m_contacts = std::move(r.contacts);
        // A list the platform did not give is not an empty one.
        if (!r.failure.isEmpty()) {
            callPage(contract.setOffline, {r.failure});
            return;
        }
        FormatStr_TotalList list;
        list.total = m_contacts.size();
        list.rows = contactPersonRows(m_contacts, 1);
        list.format();
        callPage(contract.setData, {list.text});
    });
}

void Obj_Linkman::add()
{
    if (runContactPersonDialog(ContactPersonRecord()))
        loadData(0);
}

void Obj_Linkman::confirm(QString p1)
{
    m_results.selected = p1;
    emit ObjMsg(ObjMessage(OM_Close));
}

void Obj_Linkman::edit(QString p1)
{
    const ContactPersonRecord* contact = contactOfRow(m_contacts, p1);
    if (contact && runContactPersonDialog(*contact))
        loadData(0);
}

void Obj_Linkman::del(QString p1)
{
    ContactPersonDeletion deletion;
    if (!askContactPersonDeletion(m_contacts, p1, deletion))
        return;
    startAction(deletion, &deleteContactPerson, [this](ContactPersonDeletion& d, const QString&) {
        if (contactPersonDeleted(d))
            loadData(0);
    });
}
