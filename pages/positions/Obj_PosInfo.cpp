#include "pages/positions/Obj_PosInfo.h"

#include "app/framework/DesktopOpen.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/positions/PositionLists.h"
#include "platform/AppDir.h"
#include "pages/common/ListRows.h"
#include "pages/common/PagedLists.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using qk::toQString;

const Obj_PosInfo::Contract Obj_PosInfo::contract;

Obj_PosInfo::Obj_PosInfo() : Obj_Base(contract, nullptr)
{
    keepOnRelease = true;
    paging.pageNo = 1;
}

void Obj_PosInfo::pageLoaded()
{
    loadedPages.insert(curTag);
    loadData(0);
    if (curTag == 0)
        emit ObjMsg(ShowPage{2});
}

void Obj_PosInfo::pageShown()
{
    // The switch from page 0 to 2 happens while page 0 ends its load: page 2
    // is written once it has loaded.
    if (loadedPages.contains(curTag))
        loadData(0);
}

void Obj_PosInfo::companyIntro()
{
    emit ObjMsg(ShowPage{0});
}

void Obj_PosInfo::posLst()
{
    emit ObjMsg(ShowPage{1});
}

void Obj_PosInfo::posinfo()
{
    emit ObjMsg(ShowPage{2});
}

void Obj_PosInfo::topicList()
{
    emit ObjMsg(ShowPage{3});
}

void Obj_PosInfo::loadData(int)
{
    // The user as the login holds it: refreshing the counters would call
    // the platform.
    QString userId;
    if (const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord())
        userId = toQString(user->user.id);
    // The page resolves "../downloads" from the html folder.
    QString logo = QStringLiteral("../downloads/company/") + userId + QStringLiteral("_logo");
    if (!QFileInfo::exists(QDir(platform::appDirPath()).filePath(logo.mid(3))))
        logo = QStringLiteral("../downloads/company/") + toQString(company.id) + QStringLiteral("_logo");
    callPage(contract.setData,
             {logo, toQString(company.companyName), toQString(company.address), toQString(company.postCode),
              toQString(company.homepage), toQString(position.positionName)});
    switch (curTag) {
    case 0: callPage(contract.setCompanyDesc, {lineBreaksAsHtml(company.companyProfile)}); break;
    case 1: writePositionList(); break;
    case 2: writePosition(); break;
    case 3: writeTopics(); break;
    default: break;
    }
}

void Obj_PosInfo::writePositionList()
{
    struct Run
    {
        SearcherRecord condition;
        SearcherQueryParam paging;
        QVector<PositionRecord> positions;
    };
    startLoad(
        Run{condition, paging, {}},
        [](Run& r) {
            DataCenterOpt* center = DataCenterOpt::instance();
            center->getPositionListInfos(r.condition, r.paging, 2, r.positions);
            // A page past the end (positions gone since it was shown) shows the last.
            if (pastTheLastPage(r.paging, r.positions.size()))
                center->getPositionListInfos(r.condition, r.paging, 2, r.positions);
        },
        [this](Run& r) {
            positions = std::move(r.positions);
            paging = r.paging;
            // A tab left meanwhile is written again when shown.
            if (curTag != 1)
                return;
            const QStringList rows = buildRows(
                positions, rowNumber(paging, 0), [](RowNames& names, const PositionRecord& p, qint64 number) {
                    FormatStr_ListLine line;
                    line.addField(QStringLiteral("no"), QString::number(number), true);
                    line.addField(QStringLiteral("positionName"), p.positionName, true);
                    line.addField(QStringLiteral("updateDate"), p.lastModifyTime, true);
                    line.addField(QStringLiteral("candicateNum"), QString::number(p.candidateCount), true);
                    line.addField(QStringLiteral("applicantResume"), QString::number(applicationCount(p)), true);
                    line.addField(QStringLiteral("unread"), QString::number(p.noreadCount), true);
                    line.addField(QStringLiteral("recommendPosition"), QString::number(p.pushCount), true);
                    line.addField(QStringLiteral("releaseDistrict"), names.names(CodeDistrict, p.workLocations), true);
                    line.addField(QStringLiteral("releaseDate"), p.startDate, true);
                    line.addField(QStringLiteral("releaseEndDate"), p.endDate, true);
                    line.format();
                    return line.text;
                });
            callPage(contract.setDataResponse, {pageListText(paging, rows)});
        });
}

void Obj_PosInfo::writePosition()
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const PositionRecord& p = position;
    // The listed record stands in for an unread one: its blanks are not
    // the position's values.
    const QString unread = QStringLiteral("未读到");
    const bool partial = gaps.record;
    callPage(contract.setPosNote,
             {gaps.any() ? QStringLiteral("平台只给了这个职位的部分内容，标为“未读到”的项目没有读到。") + gaps.note
                         : QString()});
    callPage(contract.setPosDesc, {partial && p.positionDesc.empty() ? unread : lineBreaksAsHtml(p.positionDesc)});
    QString category;
    joinPair(category, toQString(p.positionKind), toQString(p.position));
    // A requirement left at 不限 is kept as no code (the work kind as "0"):
    // it reads 不限, never as the code or a blank.
    const auto orAny = [dc, partial, &unread](CodeKind kind, const std::string& code) {
        const QString raw = toQString(code);
        if (partial && raw.isEmpty())
            return unread;
        const QString shown = dc->getCodeNames(kind, raw);
        return raw.isEmpty() || raw == QLatin1String("0") || shown.isEmpty() ? QStringLiteral("不限") : shown;
    };
    const auto orUnread = [partial, &unread](const QString& text) { return partial && text.isEmpty() ? unread : text; };
    QString education = orAny(CodeEducation, p.requiredEducation);
    if (p.withHigher == "1" && education != QStringLiteral("不限") && education != QStringLiteral("其他")
        && education != unread)
        education += QStringLiteral("或者以上");
    else if (partial && p.withHigher.empty() && education != unread && education != QStringLiteral("不限")
             && education != QStringLiteral("其他"))
        education += QStringLiteral("(是否“或者以上”未读到)");
    // The welfare labels the position carries (a label of its own is
    // always its), and a salary without a range is negotiable.
    QStringList welfares;
    for (const LabelRecord& label : p.positionWelfares) {
        if (label.isSelected == "1" || label.id.empty())
            welfares << toQString(label.name);
    }
    // No major asked for is any major; no labels on file, none offered.
    QString majors = dc->getCodeNames(CodeMajor, toQString(p.professional));
    if (majors.isEmpty())
        majors = partial && p.professional.empty() ? unread : QStringLiteral("不限");
    // Labels the record came with are the position's; none with the labels
    // unread is no answer.
    if (welfares.isEmpty())
        welfares << (gaps.welfare ? unread : QStringLiteral("无"));
    const QString salary = partial && p.salaryRange.empty() ? unread
                           : p.salaryRange.empty()          ? dc->getCodeName(CodeSalary, QStringLiteral("1"))
                                                            : dc->getCodeNames(CodeSalary, toQString(p.salaryRange));
    callPage(contract.setPositionRequired,
             {orAny(CodeWorkKind, p.naturePosition), orUnread(dc->getCodeNames(CodePosition, category)), majors,
              orUnread(dc->getCodeNames(CodeDistrict, toQString(p.workLocations))), salary, education,
              p.recruitNum > 0 ? QString::number(p.recruitNum) : QStringLiteral("不限"),
              p.otherBenefits.empty() ? (partial ? unread : QStringLiteral("无")) : toQString(p.otherBenefits),
              orUnread(toQString(p.contactPerson)), orUnread(toQString(p.telephone)),
              welfares.join(QStringLiteral("、"))});
    callPage(contract.setPositionRequired2,
             {orUnread(toQString(p.lastModifyTime)), orAny(CodeAgeRequirement, p.requiredAge),
              partial && p.requiredGender.empty() ? unread : toGenderText(toQString(p.requiredGender)),
              orAny(CodeDistrict, p.householdRegistrationIn), orAny(CodeWorkYears, p.workExperience),
              orAny(CodeLanguage, p.secondLanguage), orAny(CodeLanguageLevel, p.computerAbility),
              orUnread(toQString(p.mobilePhone)), orUnread(toQString(p.email))});
}

void Obj_PosInfo::writeTopics()
{
    struct Run
    {
        QString positionId;
        QVector<TopicRecord> topics;
    };
    startLoad(
        Run{toQString(position.id), {}},
        [](Run& r) { DataCenterOpt::instance()->findTopicVoByPosId(r.positionId, r.topics); },
        [this](Run& r) {
            topics = std::move(r.topics);
            if (curTag != 3)
                return;
            QString ids, title;
            for (const TopicRecord& t : topics) {
                ids += QLatin1Char(';') + toQString(t.topicId);
                title = toQString(t.topicTitle);
            }
            callPage(contract.setTopicData, {title, ids.mid(1), QStringLiteral("1"), QStringLiteral("30")});
        });
}

void Obj_PosInfo::goToPage(QString p1)
{
    if (curTag != 1)
        return;
    paging.pageNo = p1.toInt();
    loadData(0);
}

void Obj_PosInfo::showPositionDetail(QString p1)
{
    if (curTag != 1)
        return;
    const int i = rowIndex(p1, paging, positions.size());
    if (i < 0)
        return;
    // A row holds only what the list shows: the position is read whole,
    // and what could not be read is said so.
    struct Run
    {
        PositionRecord listed;
        PositionRecord whole;
        PositionReadGaps gaps;
    };
    startAction(
        Run{positions.at(i), PositionRecord(), {}}, [](Run& r) { r.whole = wholePosition(r.listed, nullptr, &r.gaps); },
        [this](Run& r, const QString&) {
            position = std::move(r.whole);
            gaps = std::move(r.gaps);
            emit ObjMsg(ShowPage{2});
        });
}

void Obj_PosInfo::showTopicInfo(QString p1)
{
    // The topic id stays one path segment of the forum's address.
    desktop::openSitePage({QStringLiteral("forumUrl"), QStringLiteral("/iforums/posts/list/%1.html"), {p1}, QString()});
}
