// Shared page helpers of Obj_Base: code lists, catalogue trees, files,
// media, printing and the shared detail dialogs.
#include "app/framework/Obj_Base.h"

#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "convert/PositionRecords.h"
#include "convert/AccountRecords.h"
#include "platform/ProcessControl.h"

#if __has_include("app/widgets/SelBox.h")
#include "app/widgets/SelBox.h"
#define QK_HAVE_SELBOX 1
#endif
#ifdef QK_HAVE_DATACENTER
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#endif

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QUrl>

std::function<void(Obj_Base*, int, int, const QString&)> Obj_Base::setPreviewFields;
std::function<void(Obj_Base*, const ResumeRecord&)> Obj_Base::setDetailResume;
std::function<void(Obj_Base*, const PositionRecord&, const QString&)> Obj_Base::setDetailPosition;
std::function<int(Obj_Base*)> Obj_Base::detailResult;
std::function<void(Obj_Base*, const PositionRecord&, const CompanyRecord*)> Obj_Base::setPosInfoFields;

namespace {
QString fromStd(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }

#ifdef QK_HAVE_DATACENTER
bool readCodeList(int kind, QVector<CodeItem*>& out)
{
    return DataCenterOpt::instance()->getCodeList(kind, out) == 0;
}
#endif
} // namespace

// --- code lists ----------------------------------------------------------

QString Obj_Base::showCommonCode(QString p1, QString p2, QString p3)
{
    int kind = 3;
    if (p1 == QLatin1String("position")) kind = 4;
    else if (p1 == QLatin1String("industry")) kind = 1;
    else if (p1 == QLatin1String("school")) kind = 2;
    else if (p1 == QLatin1String("major")) kind = 6;
    else if (p1 == QLatin1String("itTech")) kind = 5;
    bool ok = false;
    int maximum = p3.toInt(&ok);
    if (!ok || maximum < 0 || maximum > 10)
        maximum = 1;
    QString result = QStringLiteral("-1");
#if defined(QK_HAVE_DATACENTER) && defined(QK_HAVE_SELBOX)
    QVector<CodeItem*> list;
    if (!readCodeList(kind, list))
        return result;
    SelBox box(tr("请选择"), nullptr);
    if (kind == 3)
        box.setParentSelectable(true);
    box.setCodeList(list, maximum, 640);
    box.preselect(p2);
    box.exec();
    if (!box.isCancelled())
        result = box.selectedPairs();
#else
    Q_UNUSED(p2);
    Q_UNUSED(kind);
#endif
    return result;
}

QString Obj_Base::getComboxFormatString(QString typeName)
{
    int kind = -1;
    if (typeName == QLatin1String("education")) kind = 8;
    else if (typeName == QLatin1String("language")) kind = 10;
    else if (typeName == QLatin1String("ability")) kind = 11;
    else if (typeName == QLatin1String("hopeWorkKind")) kind = 22;
    else if (typeName == QLatin1String("hopeSalary")) kind = 12;
    if (kind < 0)
        return QString();
#ifdef QK_HAVE_DATACENTER
    QVector<CodeItem*> list;
    if (!readCodeList(kind, list))
        return QString();
    FormatStr_Json json;
    for (CodeItem* item : list) {
        FormatStr_JsonRecord rec;
        rec.setValue(QStringLiteral("key"), item->key);
        rec.setValue(QStringLiteral("name"), item->displayName);
        rec.format();
        json.rows.append(rec.text);
    }
    json.format();
    return json.text;
#else
    return QString();
#endif
}

QString Obj_Base::getCodeComboString(int kind, const QString& selectedKey)
{
#ifdef QK_HAVE_DATACENTER
    QVector<CodeItem*> list;
    if (!readCodeList(kind, list))
        return QString();
    FormatStr_MultiItem items;
    if (kind == 34) {
        items.names << QString::fromUtf8("全部");
        items.keys << QStringLiteral("-1");
    }
    for (CodeItem* item : list) {
        items.names << item->displayName;
        items.keys << item->key;
    }
    items.selectedKey = selectedKey;
    items.format();
    return items.text;
#else
    Q_UNUSED(kind);
    Q_UNUSED(selectedKey);
    return QString();
#endif
}

void Obj_Base::getLanguageComboString(QString& out, const QString& selected)
{
    const char* text = "{total:0,rows:[{name:'中文',key:1},{name:'英文',key:2},{name:'中文或英文',key:3}]}";
    if (selected == QLatin1String("1"))
        text = "{total:0,rows:[{name:'中文',key:1,selected:true},{name:'英文',key:2},{name:'中文或英文',key:3}]}";
    else if (selected == QLatin1String("2"))
        text = "{total:0,rows:[{name:'中文',key:1},{name:'英文',key:2,selected:true},{name:'中文或英文',key:3}]}";
    else if (selected == QLatin1String("3"))
        text = "{total:0,rows:[{name:'中文',key:1},{name:'英文',key:2},{name:'中文或英文',key:3,selected:true}]}";
    out = QString::fromUtf8(text);
}

void Obj_Base::pickCodes(int kind, std::string& codes, const QString& elementId, int maximum)
{
#if defined(QK_HAVE_DATACENTER) && defined(QK_HAVE_SELBOX)
    QVector<CodeItem*> list;
    readCodeList(kind, list);
    SelBox box(tr("请选择"), nullptr);
    box.setCodeList(list, maximum, 640);
    if (kind == 3)
        box.setParentSelectable(true);
    if (!codes.empty())
        box.preselectAll(fromStd(codes).split(QLatin1Char(';'), Qt::KeepEmptyParts));
    box.exec();
    if (box.isCancelled())
        return;
    QStringList picked;
    box.selectedCodes(picked);
    joinListStd(codes, picked);
    setElementValue(elementId, box.selectedTexts());
#else
    Q_UNUSED(kind);
    Q_UNUSED(codes);
    Q_UNUSED(elementId);
    Q_UNUSED(maximum);
#endif
}

void Obj_Base::pickCode(int kind, std::string& first, std::string& second, const QString& elementId)
{
#if defined(QK_HAVE_DATACENTER) && defined(QK_HAVE_SELBOX)
    QVector<CodeItem*> list;
    readCodeList(kind, list);
    SelBox box(tr("请选择"), nullptr);
    box.setCodeList(list, 1, 640);
    if (!first.empty() && !second.empty()) {
        QString key;
        joinPair(key, fromStd(first), fromStd(second));
        box.preselect(key);
    }
    box.exec();
    if (box.isCancelled())
        return;
    splitPairStd(box.firstSelected(), first, second);
    setElementValue(elementId, box.selectedTexts());
#else
    Q_UNUSED(kind);
    Q_UNUSED(first);
    Q_UNUSED(second);
    Q_UNUSED(elementId);
#endif
}

// --- catalogue trees -----------------------------------------------------

namespace {
void collectBelow(const std::string& id, QVector<TalentCatalogRecord>& list, QStringList& out,
                  QSet<int>& seen)
{
    for (int i = 0; i < list.size(); ++i) {
        if (seen.contains(i) || list[i].fatherCatalogId != id)
            continue;
        seen.insert(i);
        out << fromStd(list[i].id);
        collectBelow(list[i].id, list, out, seen);
    }
}

QString treeText(const QVector<int>& nodes, QVector<TalentCatalogRecord>& list, int depth, QSet<int>& inTree)
{
    QStringList parts;
    for (int idx : nodes) {
        QVector<int> children;
        for (int j = 0; j < list.size(); ++j) {
            if (!inTree.contains(j) && list[j].fatherCatalogId == list[idx].id && !list[idx].id.empty()) {
                inTree.insert(j);
                children << j;
            }
        }
        FormatStr_ListLine line;
        line.addField(QStringLiteral("id"), list[idx].id, true);
        line.addField(QStringLiteral("text"), list[idx].catalogName, true);
        line.addField(QStringLiteral("level"), QString::number(depth), false);
        if (!children.isEmpty())
            line.addField(QStringLiteral("children"), treeText(children, list, depth + 1, inTree), false);
        line.format();
        parts << line.text;
    }
    return parts.join(QLatin1Char(','));
}
} // namespace

void Obj_Base::collectChildCodes(const QString& id, QVector<TalentCatalogRecord>& list, QStringList& out)
{
    QSet<int> seen;
    const QByteArray b = id.toUtf8();
    collectBelow(std::string(b.constData(), size_t(b.size())), list, out, seen);
}

QString Obj_Base::formatCodeTree(QVector<TalentCatalogRecord>& list)
{
    FormatStr_TotalList total;
    total.total = list.size();
    int root = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].fatherCatalogId.empty()) {
            root = i;
            break;
        }
    }
    if (root >= 0) {
        QSet<int> inTree{root};
        total.rows << treeText(QVector<int>{root}, list, 1, inTree);
    }
    total.format();
    return total.text;
}

QString Obj_Base::getCodePathText(QVector<TalentCatalogRecord>& list, const QString& id)
{
    const QByteArray b = id.toUtf8();
    const std::string key(b.constData(), size_t(b.size()));
    const TalentCatalogRecord* rec = nullptr;
    for (const TalentCatalogRecord& r : list) {
        if (r.id == key) {
            rec = &r;
            break;
        }
    }
    if (!rec || rec->fatherCatalogId.empty())
        return QString();
    QString result = fromStd(rec->catalogName);
    for (const TalentCatalogRecord& p : list) {
        if (p.id == rec->fatherCatalogId) {
            if (!p.fatherCatalogId.empty())
                result = fromStd(p.catalogName) + QLatin1Char('/') + result;
            break;
        }
    }
    return result;
}

// --- files, media, printing ------------------------------------------------

QString Obj_Base::selectImagePath()
{
    return QFileDialog::getOpenFileName(nullptr, tr("选择文件"), QStringLiteral("/"),
                                        QStringLiteral("Images (*.png *.bmp *.jpg *.gif)"));
}

QString Obj_Base::uploadfile(QString p1)
{
    if (p1.isEmpty())
        return QString();
    return uploadToFileServer(p1);
}

void Obj_Base::openLocalFile(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void Obj_Base::playMedia(int kind, const QString& location)
{
    // One player at a time: stop the running one first.
    platform::stopProgram(QStringLiteral("vidra_Player"));
    platform::startDetached(QStringLiteral("vidra_Player"),
                            QStringList{location, QString::number(kind), QStringLiteral("quorlent")});
}

bool Obj_Base::printFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    platform::startDetached(QStringLiteral("tool"), QStringList{QStringLiteral("Print"), path});
    return true;
}

void Obj_Base::previewImage(const QString& path)
{
    QImage image(path);
    if (image.width() == 0) {
        MsgBox::showTip(QString::fromUtf8("图片不存在!"));
        return;
    }
    const int width = qBound(320, image.width(), 950);
    const int height = qBound(240, image.height() + 42, 640);
    HtmlWidgetModel dlg(QStringLiteral("imagePreview"), nullptr);
    Obj_Base* obj = dlg.pageObject();
    if (!obj)
        return;
    if (setPreviewFields)
        setPreviewFields(obj, width, height, path);
    dlg.execPage();
}

namespace {
QPointer<HtmlWidgetModelEx>& detailWindow()
{
    static QPointer<HtmlWidgetModelEx> window;
    return window;
}
} // namespace

HtmlWidgetModelEx* Obj_Base::resumeDetailWindow()
{
    return detailWindow().data();
}

void Obj_Base::showResumeDetail(const ResumeRecord& resume)
{
    if (HtmlWidgetModelEx* old = detailWindow().data()) {
        old->OnClose();
        delete old;
    }
    auto* window = new HtmlWidgetModelEx(QStringLiteral("rsmDetail"), nullptr);
    detailWindow() = window;
    if (Obj_Base* obj = window->pageObject()) {
        if (setDetailResume)
            setDetailResume(obj, resume);
        window->show();
    }
}

void Obj_Base::execResumeDetail(const ResumeRecord& resume)
{
    HtmlWidgetModelEx dlg(QStringLiteral("rsmDetail"), nullptr);
    Obj_Base* obj = dlg.pageObject();
    if (!obj)
        return;
    if (setDetailResume)
        setDetailResume(obj, resume);
    dlg.execPage();
}

int Obj_Base::execPositionResumeDetail(const ResumeRecord& resume, const PositionRecord& position,
                                       const QString& context)
{
    HtmlWidgetModelEx dlg(QStringLiteral("rsmDetail"), nullptr);
    Obj_Base* obj = dlg.pageObject();
    if (!obj)
        return 0;
    if (setDetailResume)
        setDetailResume(obj, resume);
    if (setDetailPosition)
        setDetailPosition(obj, position, context);
    dlg.execPage();
    return detailResult ? detailResult(obj) : 0;
}

void Obj_Base::showPositionInfo(const PositionRecord& position)
{
    HtmlWidgetModelEx dlg(QStringLiteral("posInfo"), nullptr);
    Obj_Base* obj = dlg.pageObject();
    if (!obj)
        return;
    const CompanyRecord* company = nullptr;
#ifdef QK_HAVE_DATACENTER
    if (LoginUserRecord* user = DataCenterOpt::instance()->getLoginUser())
        company = &user->company;
#endif
    if (setPosInfoFields)
        setPosInfoFields(obj, position, company);
    dlg.execPage();
}
