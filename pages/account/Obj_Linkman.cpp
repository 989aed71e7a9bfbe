#include "pages/account/Obj_Linkman.h"

#include "app/framework/FormatStr.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/ContactPersonRows.h"

const Obj_Linkman::Contract Obj_Linkman::contract;

Obj_Linkman::Obj_Linkman() : Obj_Base(contract, nullptr)
{
    m_paging.pageNo = 1;
    m_paging.pageSize = -1; // all of them on one page
}

void Obj_Linkman::loadData(int)
{
    m_contacts.clear();
    DataCenterOpt::instance()->getContactPersons(m_paging, m_contacts);
    // Nothing read (not online, or none): the page keeps what it shows.
    if (m_contacts.isEmpty())
        return;
    FormatStr_TotalList list;
    list.total = m_contacts.size();
    list.rows = contactPersonRows(m_contacts, 1);
    list.format();
    callPage(contract.setData, {list.text});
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
    if (deleteContactPersonOfRow(m_contacts, p1))
        loadData(0);
}
