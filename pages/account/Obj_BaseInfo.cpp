#include "pages/account/Obj_BaseInfo.h"

#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/SelBox.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "platform/AppDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using qk::toQString;
using qk::toStdString;

const Obj_BaseInfo::Contract Obj_BaseInfo::contract;

namespace {
// The server's id names a file of ours: only a plain name will do.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
} // namespace

Obj_BaseInfo::Obj_BaseInfo() : Obj_Base(contract, nullptr) {}

void Obj_BaseInfo::pageLoaded()
{
    // The user's record with its counters refreshed from the platform first.
    startLoad(
        0, [](int&) { DataCenterOpt::instance()->getLoginUser(); },
        [this](int&) {
            const LoginUserRecord* login = DataCenterOpt::instance()->loginUserRecord();
            if (!login)
                return;
            m_user = login->user;
            loadData(0);
        });
}

void Obj_BaseInfo::loadData(int)
{
    // Offline the form shows the copy the last online login kept, and says
    // so before anything is typed.
    callPage(contract.setOffline,
             {workingOffline() ? QStringLiteral("离线模式：显示的是上次在线时保存的基本信息，修改请在线登录后再试。")
                               : QString()});
    const UserInfoRecord& info = m_user.userInfoVo;
    // 姓名 is the real name the header and colleagues see; an account
    // without one shows its nickname until a name is saved.
    const std::string& name = info.name.empty() ? m_user.nickname : info.name;
    callPage(contract.setUserinfo1, {toQString(m_user.accountName), toQString(name), QStringLiteral("无"),
                                     toQString(info.gender), toQString(info.birthday), toQString(info.idCard),
                                     toQString(info.mobilePhone), toQString(info.email), toQString(info.address)});
    const QString head = info.photo.empty() ? QStringLiteral("../downloads/default/hr_head.png")
                                            : toLocalFileUrl(toQString(info.photo));
    callPage(contract.setUserinfo2, {toQString(info.postCode), head});
    setElementValue(QStringLiteral("district"),
                    DataCenterOpt::instance()->getCodeNames(CodeDistrict, toQString(info.nowAddress)));
}

void Obj_BaseInfo::cleanEdit()
{
    pageLoaded();
}

void Obj_BaseInfo::showDistrict()
{
    QVector<CodeItem*> list;
    DataCenterOpt::instance()->getCodeList(CodeDistrict, list);
    SelBox box(tr("请选择"), nullptr);
    box.setParentSelectable(true);
    box.setCodeList(list, 1, 640);
    if (!m_user.userInfoVo.nowAddress.empty())
        box.preselect(toQString(m_user.userInfoVo.nowAddress));
    box.exec();
    if (box.isCancelled())
        return;
    m_user.userInfoVo.nowAddress = toStdString(box.firstSelected());
    setElementValue(QStringLiteral("district"), box.selectedTexts());
}

void Obj_BaseInfo::userEdit(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                            QString p8)
{
    if (refusedOffline(QStringLiteral("修改基本信息")))
        return;
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入用户姓名!"));
        return;
    }
    if (!isValidMobile(p5)) {
        MsgBox::showTip(QStringLiteral("请输入正确的手机号码!"));
        return;
    }
    if (!isValidEmail(p6)) {
        MsgBox::showTip(QStringLiteral("请输入正确的电子邮箱!"));
        return;
    }
    if (!p8.isEmpty() && !isValidPostcode(p8)) {
        MsgBox::showTip(QStringLiteral("请输入正确的邮政编码!"));
        return;
    }
    // Texts from the page are plain; the record keeps them page-safe.
    UserInfoRecord& info = m_user.userInfoVo;
    info.name = toRecordText(p1);
    info.gender = toRecordText(p2);
    info.birthday = toRecordText(p3);
    info.idCard = toRecordText(p4);
    info.mobilePhone = toRecordText(p5);
    info.email = toRecordText(p6);
    info.address = toRecordText(p7);
    info.postCode = toRecordText(p8);
    struct Save
    {
        UserRecord user; // in
        int result = -1; // out
    };
    startAction(
        Save{m_user, -1}, [](Save& s) { s.result = DataCenterOpt::instance()->saveUser(s.user); },
        [this](Save& s, const QString& error) {
            if (s.result != 0) {
                MsgBox::showTip(error);
                return;
            }
            MsgBox::showSuccess(QStringLiteral("修改成功!"));
            if (!m_headPending.isEmpty()) {
                QFile::remove(m_headTarget);
                QFile::copy(m_headPending, m_headTarget);
                m_user.userInfoVo.photo = toStdString(m_headTarget);
                m_headPending.clear();
            }
        });
}

void Obj_BaseInfo::selectFile_Pic()
{
    const QString chosen = FileChooser::openFileName(tr("选择文件"), QStringLiteral("/"),
                                                     QStringLiteral("图片 (*.png *.bmp *.jpg)"));
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).size() > kMaxHeadPictureBytes) {
        MsgBox::showTip(QStringLiteral("选择的图片不能超过65K,请重新选择"));
        return;
    }
    const QString userId = toQString(m_user.userId);
    if (!isPlainName(userId))
        return;
    const QString folder = platform::appDirPath() + QStringLiteral("/downloads/head/");
    QDir().mkpath(folder);
    m_headTarget = folder + userId;
    m_headPending = m_headTarget + QStringLiteral("bak");
    QFile::remove(m_headPending);
    m_user.userInfoVo.photo = toStdString(m_headPending);
    QFile::copy(chosen, m_headPending);
    callPage(contract.setHeadImage, {toLocalFileUrl(m_headPending)});
}
