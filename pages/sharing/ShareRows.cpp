#include "pages/sharing/ShareRows.h"

#include "app/framework/DesktopOpen.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "convert/PositionRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/ResumeRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ListRows.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"
#include "pages/sharing/Obj_ShareRecord.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <QVector>

using qk::toQString;

QString defaultHeadPicture()
{
    return QStringLiteral("../downloads/default/hr_head.png");
}

QString headPictureUrl(const std::string& photoPath)
{
    const QString url = toLocalFileUrl(fromRecordTextToQString(photoPath));
    return url.isEmpty() ? defaultHeadPicture() : url;
}

void openPublicPosition(const QString& companyId, const QString& positionId)
{
    desktop::openSitePage(desktop::publicPositionPage(companyId, positionId));
}

QString positionRow(RowNames& names, const PositionRecord& position)
{
    FormatStr_JsonRecord row;
    row.setValue(QStringLiteral("type"), QStringLiteral("pos"));
    row.setValue(QStringLiteral("posname"), toQString(position.positionName));
    row.setValue(QStringLiteral("area"), names.names(CodeDistrict, position.workLocations));
    row.setValue(QStringLiteral("endDate"), toQString(position.endDate).left(10));
    row.format();
    return row.text;
}

QString resumeRow(RowNames& names, const ResumeRecord& resume, int index, UnnamedWish unnamed)
{
    const JobSeekerRecord& person = resume.jobSeekerVo;
    QString detail;
    QString first;
    for (const ExpectProfessionalRecord& wish : resume.expectProfessionals) {
        QString text = toQString(wish.expectProfessional);
        if (wish.professionalKind != -1) {
            const QString key = QStringLiteral("%1:%2").arg(wish.professionalKind).arg(text);
            text = unnamed == UnnamedWish::AsKey ? names.names(CodePosition, key) : names.name(CodePosition, key);
        }
        detail += text;
        if (first.isEmpty())
            first = detail;
        detail += QLatin1Char(';');
    }
    FormatStr_JsonRecord row;
    row.setValue(QStringLiteral("type"), QStringLiteral("rsm"));
    row.setValue(QStringLiteral("name"), toQString(person.name));
    row.setValue(QStringLiteral("sex"), personGender(person.gender));
    row.setValue(QStringLiteral("age"), yearsUntilNow(toQString(person.birthday)));
    row.setValue(QStringLiteral("poswish"), first);
    row.setValue(QStringLiteral("poswishdetail"), detail);
    row.setValue(QStringLiteral("edu"), names.names(CodeEducation, highestEducation(resume).education));
    row.setValue(QStringLiteral("workyear"), names.names(CodeWorkYears, resume.workLong));
    row.setValue(QStringLiteral("area"), names.name(CodeDistrict, person.nowAddress));
    if (index >= 0)
        row.setValue(QStringLiteral("id"), QString::number(index));
    row.format();
    return row.text;
}

QVector<int> chosenByFlags(const QString& selection, int count)
{
    QVector<int> chosen;
    const QStringList items = selection.split(QLatin1Char(';'));
    for (int i = 0; i < items.size() && i < count; ++i) {
        const int v = items.at(i).toInt();
        if (v >= 1 && v <= count)
            chosen << i;
    }
    return chosen;
}

void runFriendShare(FriendShare& share)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    share.result = dc->shareAccountResumes(share.resumeIds, share.accountIds, share.relationId);
    share.unreached = share.result != 0 && share.result != ResultUnanswered && dc->lastCallUnreached();
    // Refused by a platform that answers: an ended friendship or the day's
    // allowance may be why. (Without an answer nothing was refused.)
    if (share.result != 0 && share.result != ResultUnanswered && dc->checkServerConnection() == 0) {
        share.formerFriend = anyFormerFriend(share.accountIds);
        const int left = dc->getCanShareResumeCount();
        if (left < share.count)
            share.left = left;
    }
}

bool anyFormerFriend(const QString& accountIds)
{
    QVector<FriendRecord> friends;
    if (DataCenterOpt::instance()->findFriendByUser(friends) != 0)
        return false;
    QSet<QString> live;
    for (const FriendRecord& f : friends)
        live.insert(toQString(f.accountId));
    for (const QString& id : accountIds.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!live.contains(id))
            return true;
    return false;
}

QString shareUnansweredText()
{
    return unansweredWriteText(QStringLiteral("分享"), QStringLiteral("请稍后在分享记录中查看"),
                               QStringLiteral("分享一次"));
}

QString formerFriendRefusal()
{
    return QStringLiteral("分享失败,对方已不是您的好友!");
}

QString friendShareFailure(const FriendShare& share, const QString& failed)
{
    if (share.result == ResultUnanswered)
        return shareUnansweredText();
    if (share.formerFriend)
        return formerFriendRefusal();
    if (share.left == 0)
        return QStringLiteral("今天的分享名额已用完,请明天再分享!");
    if (share.left > 0)
        return QStringLiteral("今天还可以分享%1份简历,这次要分享%2份,请少选一些!").arg(share.left).arg(share.count);
    return failed;
}

bool positionEnded(const PositionRecord& position)
{
    const QDate end = QDate::fromString(toQString(position.endDate).left(10), QStringLiteral("yyyy-MM-dd"));
    return end.isValid() && end < QDate::currentDate();
}
