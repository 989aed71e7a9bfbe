#include "pages/account/Obj_CompanyInfo.h"

#include "app/framework/CodeLists.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/SelBox.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/LabelRows.h"
#include "pages/common/Offline.h"
#include "platform/AppDir.h"
#include "pages/account/Obj_SaveCompanySucc.h"
#include "pages/common/Unanswered.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using qk::toQString;
using qk::toStdString;

const Obj_CompanyInfo::Contract Obj_CompanyInfo::contract;

namespace {
const QString kUnreadNote = QStringLiteral("平台没有应答，没能读到公司信息，现在不能保存；请稍后重新打开此页面。");

// The company id names files of ours: only a plain name will do.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// The local file of the finished transfer of a company picture's server
// path ("" when none ran): the data center knows its transfers by the local
// name, the server path's file name below "downloads/company".
QString transferredFile(const std::string& serverPath)
{
    const QString path = toQString(serverPath);
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!isPlainName(name))
        return QString();
    const QString local = platform::appDirPath() + QStringLiteral("/downloads/company/") + name;
    const QString done = DataCenterOpt::instance()->getTransferSourcePath(local);
    // Offline nothing is fetched: the copy an online login fetched before.
    if (done.isEmpty() && workingOffline() && QFileInfo::exists(local))
        return local;
    return done;
}
} // namespace

Obj_CompanyInfo::Obj_CompanyInfo() : Obj_Base(contract, nullptr) {}

void Obj_CompanyInfo::pageLoaded()
{
    // The user's record with its counters refreshed from the platform first.
    // A company the login could not read is asked for again.
    startLoad(
        0,
        [](int&) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            dc->getLoginUser();
            if (dc->companyUnread())
                dc->loadCompanyInfo();
        },
        [this](int&) { showCompany(); });
}

void Obj_CompanyInfo::showCompany()
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const LoginUserRecord* login = dc->loginUserRecord();
    // Offline the form shows the copy the last online login kept; without
    // one there is nothing to show.
    QString note;
    if (workingOffline())
        note = login && !login->company.companyName.empty()
                   ? QStringLiteral("离线模式：显示的是上次在线时保存的公司信息，修改请在线登录后再试。")
                   : QStringLiteral("离线模式下无法查看和修改公司信息，请在线登录后再试。");
    else if (dc->companyUnread())
        note = kUnreadNote;
    callPage(contract.setOffline, {note});
    if (!login)
        return;
    m_companyDir = platform::appDirPath() + QStringLiteral("/downloads/company/");
    QDir().mkpath(m_companyDir);
    m_company = login->company;

    QString profile = toQString(m_company.companyProfile);
    profile.remove(QLatin1Char('\r'));
    profile.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    callPage(contract.setData,
             {toQString(m_company.companyName), getCodeComboString(CodeCompanyScale, toQString(m_company.companyScale)),
              getCodeComboString(CodeCompanyNature, toQString(m_company.companyProperty)), toQString(m_company.address),
              toQString(m_company.postCode), toQString(m_company.homepage), profile});
    QString industry;
    joinPair(industry, toQString(m_company.industryKind), toQString(m_company.ofIndustry));
    setElementValue(QStringLiteral("industry"), dc->getCodeNames(CodeIndustry, industry));

    QString area, number;
    splitRange(toQString(m_company.ofTelephone), area, number);
    callPage(contract.setData2, {toQString(m_company.linkman), area, number, toQString(m_company.ofMobilePhone),
                                 toQString(m_company.ofEmail)});
    // A picture on file is said to be there; where this machine keeps its
    // copy is no matter for the form.
    for (const Picture* picture : {&m_map, &m_logo, &m_lic})
        setElementValue(QString::fromLatin1(picture->element),
                        (m_company.*(picture->field)).empty() ? QString() : QStringLiteral("已上传"));

    if (m_company.companyWelfares.empty())
        return;
    callPage(contract.setWelfares, {labelsPageText(m_company.companyWelfares)});
}

void Obj_CompanyInfo::cleanEdit()
{
    pageLoaded();
}

void Obj_CompanyInfo::showIndustry()
{
    QVector<CodeItem*> list;
    DataCenterOpt::instance()->getCodeList(CodeIndustry, list);
    SelBox box(tr("请选择"), nullptr);
    box.setCodeList(list, 1, 640);
    if (!m_company.industryKind.empty()) {
        QString key;
        joinPair(key, toQString(m_company.industryKind), toQString(m_company.ofIndustry));
        box.preselect(key);
    }
    box.exec();
    if (box.isCancelled())
        return;
    const QString first = box.firstSelected();
    if (!first.isEmpty())
        splitPairStd(first, m_company.industryKind, m_company.ofIndustry);
    setElementValue(QStringLiteral("industry"), box.selectedTexts());
}

void Obj_CompanyInfo::companyEdit(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7)
{
    // Texts from the page are plain; the record keeps them page-safe.
    m_company.companyName = toRecordText(p1);
    m_company.companyScale = toStdString(p2);
    m_company.companyProperty = toStdString(p3);
    m_company.address = toRecordText(p4);
    m_company.postCode = toRecordText(p5);
    m_company.homepage = toRecordText(p6);
    m_company.companyProfile = toRecordText(p7);
}

void Obj_CompanyInfo::companyEdit2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6)
{
    if (refusedOffline(QStringLiteral("修改公司信息")))
        return;
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (dc->isUnderGroupAdmin()) {
        MsgBox::showTip(QStringLiteral("企业子帐号不允许更改公司信息!"));
        return;
    }
    // What the form holds is not the platform's company: saved, it would
    // overwrite every field left blank here.
    if (dc->companyUnread()) {
        MsgBox::showTip(kUnreadNote);
        return;
    }
    const char* warning = nullptr;
    if (m_company.companyName.empty())
        warning = "公司名称不能为空!";
    else if (m_company.industryKind.empty())
        warning = "请选择公司所属行业!";
    else if (m_company.address.empty())
        warning = "请填写公司详细地址!";
    else if (m_company.companyProfile.empty())
        warning = "公司介绍不能为空!";
    else if (!m_company.postCode.empty() && !isValidPostcode(toQString(m_company.postCode)))
        warning = "请输入正确的邮政编码!";
    else if (!isValidPhone(p2, p3))
        warning = "请输入正确的电话号码!";
    else if (!p4.isEmpty() && !isValidMobile(p4))
        warning = "请输入正确的手机号码!!";
    else if (!p5.isEmpty() && !isValidEmail(p5))
        warning = "请输入正确的邮箱地址!";
    if (warning) {
        MsgBox::showWarning(QString::fromUtf8(warning));
        return;
    }
    m_company.linkman = toRecordText(p1);
    QString telephone;
    joinRange(telephone, p2, p3);
    m_company.ofTelephone = toStdString(telephone);
    m_company.ofMobilePhone = toRecordText(p4);
    m_company.ofEmail = toRecordText(p5);

    // The page gives back each label's choice; what it does not show (the
    // label's detail, who made it) stays as it was on file.
    std::vector<LabelRecord> welfares = labelsFromPage(p6);
    for (LabelRecord& label : welfares) {
        for (const LabelRecord& stored : m_company.companyWelfares) {
            if (label.id.empty() || stored.id != label.id)
                continue;
            const std::string selected = label.isSelected;
            label = stored;
            label.isSelected = selected;
            break;
        }
    }
    m_company.companyWelfares = welfares;

    struct Save
    {
        CompanyRecord company; // in; out with the pictures' server paths
        int result = -1;       // out
        QString refusal;       // out: the platform's words, when it refused
    };
    startAction(
        Save{m_company, -1, {}},
        [](Save& s) {
            s.result = DataCenterOpt::instance()->saveCompanyInfo(s.company);
            if (s.result != 0)
                s.refusal = platformRefusalReason();
        },
        [this](Save& s, const QString&) {
            // Not saved or not known: the form keeps its pictures' own
            // files, which a save again sends under the same names.
            if (s.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("保存"), QStringLiteral("请稍后查看公司信息"),
                                                    QStringLiteral("保存一次")));
                return;
            }
            if (s.result != 0) {
                MsgBox::showTip(s.refusal.isEmpty() ? tr("保存失败!") : tr("保存失败!\n%1").arg(s.refusal));
                return;
            }
            m_company = s.company;
            for (Picture* picture : {&m_map, &m_logo, &m_lic}) {
                if (picture->pending.isEmpty())
                    continue;
                // Kept under the final name, and as the copy of the new
                // platform path, which the preview reads while offline.
                QStringList copies{picture->target};
                const QString path = toQString(m_company.*(picture->field));
                const QString served = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
                if (isPlainName(served))
                    copies << m_companyDir + served;
                for (const QString& copy : qAsConst(copies)) {
                    QFile::remove(copy);
                    QFile::copy(picture->pending, copy);
                }
                picture->pending.clear();
            }
            PageDialog<Obj_SaveCompanySucc> saved;
            saved.execPage();
        });
}

void Obj_CompanyInfo::selectPicture(Picture& picture)
{
    const QString chosen = FileChooser::openFileName(tr("选择文件"), QStringLiteral("/"),
                                                     QStringLiteral("图片 (*.png *.bmp *.jpg)"));
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).size() > picture.maxBytes) {
        MsgBox::showTip(picture.maxBytes == kMaxLogoBytes ? QStringLiteral("选择的图片不能超过65K,请重新选择")
                                                          : QStringLiteral("选择的图片不能超过2M,请重新选择"));
        return;
    }
    const QString name = toQString(m_company.id) + QString::fromLatin1(picture.suffix);
    if (!isPlainName(name))
        return;
    setElementValue(QString::fromLatin1(picture.element), QFileInfo(chosen).fileName());
    QDir().mkpath(m_companyDir);
    picture.target = m_companyDir + name;
    picture.pending = picture.target + QStringLiteral("bak");
    QFile::remove(picture.pending);
    m_company.*(picture.field) = toStdString(picture.pending);
    QFile::copy(chosen, picture.pending);
}

void Obj_CompanyInfo::previewPicture(const Picture& picture)
{
    previewImage(picture.pending.isEmpty() ? transferredFile(m_company.*(picture.field)) : picture.pending);
}

void Obj_CompanyInfo::selectMapImage()
{
    selectPicture(m_map);
}
void Obj_CompanyInfo::previewMapImage()
{
    previewPicture(m_map);
}
void Obj_CompanyInfo::selectLogoImage()
{
    selectPicture(m_logo);
}
void Obj_CompanyInfo::previewLogoImage()
{
    previewPicture(m_logo);
}
void Obj_CompanyInfo::selectLicImage()
{
    selectPicture(m_lic);
}
void Obj_CompanyInfo::previewLicImage()
{
    previewPicture(m_lic);
}
