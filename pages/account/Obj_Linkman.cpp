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
    for (int i = 0; i < m_contacts.size(); ++i) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(i + 1), true);
        line.addField(QStringLiteral("name"), m_contacts.at(i).name, true);
        line.addField(QStringLiteral("email"), m_contacts.at(i).email, true);
        line.format();
        list.rows << line.text;
    }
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
