#include "pages/account/Obj_Preview.h"

#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"

const Obj_Preview::Contract Obj_Preview::contract;

Obj_Preview::Obj_Preview() : Obj_Base(contract, nullptr) {}

void Obj_Preview::loadData(int)
{
    if (m_inputs.imagePath.isEmpty())
        return;
    const int width = m_inputs.width;
    const int height = m_inputs.height - 20;
    callPage(contract.setImage,
             {toLocalFileUrl(m_inputs.imagePath), QStringLiteral("图片预览"),
              width == -1 ? QString() : QString::number(width), height == -1 ? QString() : QString::number(height)});
}

void Obj_Preview::pageShown()
{
    loadData(0);
    if (m_inputs.width > 0 && m_inputs.height > 0)
        emit ObjMsg(PageSize{m_inputs.width, m_inputs.height});
}

const Obj_DataOptRst::Contract Obj_DataOptRst::contract;

Obj_DataOptRst::Obj_DataOptRst() : Obj_Base(contract, nullptr) {}

void Obj_DataOptRst::pageShown()
{
    loadData(0);
}

void Obj_DataOptRst::loadData(int)
{
    if (m_inputs.results.isEmpty())
        return;
    FormatStr_TotalList list;
    list.total = m_inputs.results.size();
    for (const OptResultItem& item : m_inputs.results) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("name"), item.name, true);
        row.addField(QStringLiteral("status"), item.success ? QStringLiteral("1") : QStringLiteral("0"), true);
        row.addField(QStringLiteral("desc"), item.message, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    callPage(contract.setData, {list.text});
}
