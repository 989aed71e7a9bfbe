#include "pages/common/Obj_Normal.h"

#include "app/framework/AppContext.h"
#include "app/framework/DesktopOpen.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "platform/AppDir.h"
#include "pages/sharing/Obj_WebRelated.h"

#include <QDebug>
#include <QFile>
#include <QPrinter>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>

using qk::toQString;

namespace {

QString emailAnswerText(int answer)
{
    switch (answer) {
    case Obj_Normal::EmailFound: return QStringLiteral("该邮箱已注册账号，可按上面的步骤找回密码。");
    case Obj_Normal::EmailUnknown: return QStringLiteral("没有使用该邮箱注册的账号，请检查邮箱或注册新账号。");
    case Obj_Normal::EmailMalformed: return QStringLiteral("邮箱输入有误,请重新输入!");
    default: return QStringLiteral("网络不稳定!");
    }
}

} // namespace

void Obj_Normal::findUserByEmail(QString email)
{
    email = email.trimmed();
    if (!isValidEmail(email)) {
        emit emailLookedUp(EmailMalformed, emailAnswerText(EmailMalformed));
        return;
    }
    // One look-up at a time (another is refused); the page's button waits
    // for the answer.
    EmailRun run;
    run.email = email;
    startAction(
        std::move(run), [](EmailRun& r) { r.answer = DataCenterOpt::instance()->findUserByEmail(r.email); },
        [this](EmailRun& r, const QString&) {
            // Before login the platform answers alike for every address: the
            // page says what to do if it has an account, not whether it has.
            const bool anonymous = !DataCenterOpt::instance()->isOnlineUser();
            emit emailLookedUp(r.answer, anonymous && r.answer == EmailFound
                                             ? QStringLiteral("如该邮箱已注册账号，可按上面的步骤找回密码。")
                                             : emailAnswerText(r.answer));
        });
}

QStringList Obj_Normal::serviceContacts()
{
    static const char* const keys[][2] = {
        {"servicePhone", "客服电话"},
        {"serviceQQ", "客服QQ"},
        {"serviceEmail", "客服邮箱"},
        {"serviceTime", "服务时间"},
    };
    QSettings shipped(platform::appDirPath() + QStringLiteral("/ini/service.ini"), QSettings::IniFormat);
    shipped.setIniCodec("UTF-8");
    ConfigOpt& config = DataCenterOpt::instance()->config();
    QStringList pairs;
    for (const auto& key : keys) {
        const QString name = QLatin1String(key[0]);
        QString value = config.getValue(name).trimmed();
        if (value.isEmpty())
            value = shipped.value(QStringLiteral("service/") + name).toString().trimmed();
        if (!value.isEmpty())
            pairs << QString::fromUtf8(key[1]) << value;
    }
    return pairs;
}

void openPlatformSitePage(const char* hostKey, const char* fallbackHost, const char* path)
{
    desktop::openSitePage(
        {QString::fromLatin1(hostKey), QString::fromLatin1(path), {}, QString::fromLatin1(fallbackHost)});
}

void Obj_Normal::openRecharge()
{
    openPlatformSitePage("accountSiteUrl", "http://account.quorlent.com", "/individual/admin/bank_chongZhi");
}

void Obj_Normal::openSiteAccounts()
{
    {
        PageDialog<Obj_WebRelated> accounts;
        accounts.execPage();
    }
    close();
}

int PagePrintDialog::exec()
{
    if (const auto answer = Seam::take(this)) {
        done(*answer);
        return *answer;
    }
    return QPrintDialog::exec();
}

void Obj_Normal::printPage()
{
    QWebFrame* frame = curFrame();
    if (!frame)
        return;
    QPrinter printer;
    PagePrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    frame->print(&printer);
}

// --- the outside job sites' dialogs ----------------------------------------------

const Obj_Normal::CheckCodeContract Obj_Normal::checkCodeContract;
const Obj_Normal::CjolPosContract Obj_Normal::cjolPosContract;
const Obj_Normal::FolderContract Obj_Normal::folderContract;
const char* const Obj_Normal::kNoPicture = "./images/yanzheng.jpg";

namespace {

enum Kind { KindCheckCode = 1, KindCjolPos = 2, KindZhaopinFolder = 6, KindQcwyNotice = 7 };

int siteNumber(const QString& site)
{
    if (site == QLatin1String("cjol"))
        return 1;
    if (site == QLatin1String("zhaopin"))
        return 2;
    if (site == QLatin1String("51job"))
        return 3;
    return 0;
}

// {rows:[{key:'..',name:'..'},...]}
template <class Items, class Key, class Name>
QString itemList(const Items& items, Key key, Name name)
{
    FormatStr_Json list;
    for (const auto& item : items) {
        FormatStr_JsonRecord row;
        row.setValue(QStringLiteral("key"), key(item));
        row.setValue(QStringLiteral("name"), name(item));
        row.format();
        list.rows << row.text;
    }
    list.format();
    return list.text;
}

// The picture as an address the page can show whatever the file's name:
// the call layer keeps it under a name without a type.
QString pictureAddress(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(path); // one picture per fetch; nothing else reads it
    QByteArray type;
    if (bytes.startsWith("\x89PNG"))
        type = "image/png";
    else if (bytes.startsWith("\xff\xd8"))
        type = "image/jpeg";
    else if (bytes.startsWith("GIF8"))
        type = "image/gif";
    else if (bytes.trimmed().startsWith("<"))
        type = "image/svg+xml";
    else
        return QString();
    return QStringLiteral("data:") + QString::fromLatin1(type) + QStringLiteral(";base64,")
           + QString::fromLatin1(bytes.toBase64());
}

} // namespace

void Obj_Normal::pageLoaded()
{
    if (m_kind == KindCjolPos)
        startSiteLoad();
}

void Obj_Normal::pageShown()
{
    if (m_kind == KindCheckCode || m_kind == KindZhaopinFolder)
        startSiteLoad();
}

void Obj_Normal::reloadCheckCode()
{
    if (m_kind != KindCjolPos)
        pageShown();
}

void Obj_Normal::startSiteLoad()
{
    if (loading())
        return; // a fetch is on its way
    SiteRun run;
    run.kind = m_kind;
    run.arguments = m_arguments;
    AppContext& ctx = AppContext::instance();
    if (m_kind == KindCjolPos)
        run.cookies = ctx.cjolBinding.cookies;
    else if (m_kind == KindZhaopinFolder)
        run.cookies = ctx.zhaopinBinding.cookies;
    startLoad(std::move(run), &Obj_Normal::loadSite, [this](SiteRun& r) { takeSite(r); });
}

void Obj_Normal::loadSite(SiteRun& run)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    switch (run.kind) {
    case KindCheckCode: {
        if (run.arguments.size() != 2)
            return;
        QString path;
        dc->getRelatedWebCheckCode(siteNumber(run.arguments.at(0)), run.arguments.at(1), path);
        QString picture = path.isEmpty() ? QString() : pictureAddress(path);
        if (picture.isEmpty()) {
            qDebug() << "get checkcode error";
            picture = QString::fromLatin1(kNoPicture);
        }
        run.script = pageCallText(checkCodeContract.setAttr, {run.arguments.at(0), picture});
        return;
    }
    case KindCjolPos:
        if (dc->getCjolDepartmentVos(run.cookies, run.departments) != 0)
            return;
        run.script = pageCallText(cjolPosContract.setDepartmentLst,
                                  {itemList(
                                      run.departments, [](const CjolDepartmentRecord& d) { return toQString(d.code); },
                                      [](const CjolDepartmentRecord& d) { return toQString(d.name); })});
        return;
    case KindZhaopinFolder:
        if (dc->getResumeFolderString(run.cookies, run.folders) != 0)
            run.folders.clear();
        return;
    default: return;
    }
}

QString Obj_Normal::folderList(const CjolDepartmentRecord& department) const
{
    return itemList(
        department.cjolPosFolderVos, [](const CjolPosFolderRecord& f) { return toQString(f.code); },
        [](const CjolPosFolderRecord& f) { return toQString(f.name); });
}

void Obj_Normal::takeSite(SiteRun& run)
{
    switch (run.kind) {
    case KindCheckCode:
        if (run.script.isEmpty())
            closeWhenIdle();
        else
            evaluateScript(run.script);
        return;
    case KindCjolPos:
        if (run.script.isEmpty()) {
            MsgBox::showTip(QStringLiteral("获取中国人才热线职位夹失败!"));
            closeWhenIdle();
            return;
        }
        m_departments = run.departments;
        if (!m_departments.isEmpty())
            callPage(cjolPosContract.setPosLst, {folderList(m_departments.first())});
        evaluateScript(run.script);
        return;
    case KindZhaopinFolder: {
        // "code:name;code:name", or the server's words when it refused.
        if (run.folders.contains(QLatin1Char(':'))) {
            struct Folder
            {
                QString key, name;
            };
            QVector<Folder> folders;
            for (const QString& part : run.folders.split(QLatin1Char(';'))) {
                const int colon = part.indexOf(QLatin1Char(':'));
                if (colon >= 0)
                    folders.append({part.left(colon), part.mid(colon + 1)});
            }
            callPage(folderContract.setRsmLst,
                     {itemList(
                         folders, [](const Folder& f) { return f.key; }, [](const Folder& f) { return f.name; })});
            return;
        }
        MsgBox::showTip(run.folders.isEmpty() ? QStringLiteral("获取简历夹失败!") : plainText(run.folders));
        closeWhenIdle();
        return;
    }
    default: return;
    }
}

void Obj_Normal::closeWhenIdle()
{
    if (isRunning()) {
        QTimer::singleShot(5, this, &Obj_Normal::closeWhenIdle);
        return;
    }
    close();
}

void Obj_Normal::sure(QString p1)
{
    if (m_kind != KindCheckCode && m_kind != KindZhaopinFolder)
        return;
    m_answers = QStringList{p1};
    close();
}

void Obj_Normal::sure(QString p1, QString p2, QString p3)
{
    if (m_kind != KindCjolPos)
        return;
    m_answers = QStringList{p1, p2, p3};
    close();
}

void Obj_Normal::sure()
{
    if (m_kind != KindQcwyNotice)
        return;
    if (m_choice.size() == 1)
        DataCenterOpt::instance()->setPersonalConfig(QStringLiteral("hideqcwyBuyTips"), m_choice.first());
    m_answers = QStringList{QStringLiteral("1")};
    close();
}

void Obj_Normal::sel(bool b)
{
    if (m_kind == KindQcwyNotice)
        m_choice = QStringList{b ? QStringLiteral("1") : QStringLiteral("0")};
}

void Obj_Normal::departmentSel(QString code)
{
    for (const CjolDepartmentRecord& d : qAsConst(m_departments)) {
        if (toQString(d.code) == code)
            callPage(cjolPosContract.setPosLst, {folderList(d)});
    }
}

void Obj_Normal::toViewWebRelated()
{
    emit ObjMsg(ObjMessage(OM_ViewWebRelated));
    close();
}
