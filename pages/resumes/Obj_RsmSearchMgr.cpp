#include "pages/resumes/Obj_RsmSearchMgr.h"

#include "app/framework/AppContext.h"
#include "app/framework/CodeLists.h"
#include "pages/common/Unanswered.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/InputChecks.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/resumes/ResumeActions.h"
#include "pages/resumes/SearchFormFields.h"

#include <QDateTime>

using qk::toQString;
using qk::toStdString;

using namespace searchform;

namespace {

DataCenterOpt* center()
{
    return DataCenterOpt::instance();
}

QString boundText(int bound)
{
    return bound == -1 ? QString() : QString::number(bound);
}

const char* sourceOf(const ResumeRecord& r)
{
    if (r.webFrom == "1")
        return "cjol";
    if (r.webFrom == "2")
        return "zhaopin";
    if (r.webFrom == "3")
        return "qcwy";
    return "hr";
}

QString listText(const SearcherQueryParam& paging, const QStringList& rows)
{
    FormatStr_List list;
    list.total = int(paging.totalCount);
    list.pageSize = paging.pageSize;
    list.pageNo = paging.pageNo;
    list.totalPages = int(paging.totalPages);
    list.rows = rows;
    list.format();
    return list.text;
}

void freshCursors(SearcherQueryParam& paging)
{
    for (SitePageState* site : {&paging.cjolVo, &paging.zhaopinVo, &paging.wyJobVo, &paging.localVo})
        *site = SitePageState();
}

// The code fields of a form, their page elements and code kinds, in the
// order the form is filled.
struct CodeField
{
    std::string SearcherConditionRecord::*field;
    const char* element;
    CodeKind kind;
};
const CodeField kCodeFields[] = {
    {&SearcherConditionRecord::nowAddress, "nowAddress", CodeDistrict},
    {&SearcherConditionRecord::hopeIndustry, "expectIndustry", CodeIndustry},
    {&SearcherConditionRecord::hopeProfessional, "expectPosition", CodePosition},
    {&SearcherConditionRecord::hopeWorkCitys, "expectDistrict", CodeDistrict},
    {&SearcherConditionRecord::professional, "major", CodeMajor},
    {&SearcherConditionRecord::position, "position", CodePosition},
    {&SearcherConditionRecord::householdRegistrationIn, "householdRegistrationIn", CodeDistrict},
    {&SearcherConditionRecord::nowIndustry, "industry", CodeIndustry},
};

} // namespace

const Obj_RsmSearchMgr::Contract Obj_RsmSearchMgr::contract;

Obj_RsmSearchMgr::Obj_RsmSearchMgr()
    : Obj_Base(contract, nullptr),
      m_pickers(
          *this,
          [this](const QString& element) -> SearcherConditionRecord* {
              // The compact form of the result page has two pickers; the
              // searcher editor has no position.
              if (curTag == ResultPage)
                  return element == QLatin1String("nowAddress") || element == QLatin1String("position")
                             ? &simpleCondition
                             : nullptr;
              if (curTag == EditorPage && element == QLatin1String("position"))
                  return nullptr;
              SearcherRecord* s = formSearcher();
              return s ? &s->searcherConditionVo : nullptr;
          },
          3)
{
    // One object per key serves every page of its view and every opening.
    keepOnRelease = true;
    resultPaging.pageNo = 1;
    listPaging.pageNo = 1;
}

namespace {
QString searchOfflineNote()
{
    return QStringLiteral("离线模式下无法搜索简历，请在线登录后再试。");
}
QString searchersOfflineNote()
{
    return QStringLiteral("离线模式下无法查看搜索器，请在线登录后再试。");
}
} // namespace

// --- hooks -----------------------------------------------------------------------

void Obj_RsmSearchMgr::pageLoaded()
{
    if (curTag == AdvancedPage) {
        if (vip)
            emit ObjMsg(ShowPage{VipPage});
        else
            refreshResearcher();
    } else if (curTag == ResultPage) {
        callPage(contract.setEducation, {getCodeComboString(CodeEducation, QString())});
    }
}

void Obj_RsmSearchMgr::pageShown()
{
    // The hunter search neither reruns on showing nor knows outside sites;
    // it runs only the search its advanced form asked for.
    if (vip) {
        if (curTag == ResultPage && m_vipSearchPending) {
            m_vipSearchPending = false;
            startWorker();
        }
        return;
    }
    const AppContext& ctx = AppContext::instance();
    switch (curTag) {
    case AdvancedPage: {
        struct Site
        {
            bool bound;
            bool* searchFlag;
            bool* showFlag;
        };
        const Site sites[] = {{ctx.cjolBinding.related, &searchCjol, &showCjol},
                              {ctx.zhaopinBinding.related, &searchZhaopin, &showZhaopin},
                              {ctx.qcwyBinding.related, &searchQcwy, &showQcwy}};
        QStringList related;
        for (const Site& s : sites) {
            if (!s.bound && *s.searchFlag)
                *s.searchFlag = *s.showFlag = false;
            related << (!s.bound ? QString() : *s.searchFlag ? QStringLiteral("1") : QStringLiteral("0"));
        }
        callPage(contract.setRelated, related);
        refreshResearcher();
        fillForm(advancedSearcher, false);
        break;
    }
    case ResultPage: {
        if (m_simpleFormStale) {
            m_simpleFormStale = false;
            evaluateScript(QStringLiteral("qk.resetForm('filter');"));
            setElementValue(QStringLiteral("keyword"), plainText(toQString(simpleCondition.keyWord)));
        }
        auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        callPage(contract.setRelated, {flag(showCjol), flag(showZhaopin), flag(showQcwy)});
        startWorker();
        break;
    }
    case ListPage: startWorker(); break;
    case EditorPage: fillForm(editedSearcher, true); break;
    default: break;
    }
}

// --- the worker --------------------------------------------------------------------

void Obj_RsmSearchMgr::startWorker()
{
    // The platform searches and keeps the searchers: offline the lists say
    // so instead of "nothing found".
    if (workingOffline() && (curTag == ResultPage || curTag == ListPage)) {
        if (curTag == ResultPage) {
            resumes.clear();
            m_rows.clear();
            m_sources.clear();
        } else {
            listedSearchers.clear();
        }
        callPage(contract.setOffline, {curTag == ResultPage ? searchOfflineNote() : searchersOfflineNote()});
        return;
    }
    if (curTag == ResultPage) {
        ResultRun run;
        run.vip = vip;
        run.maximized = AppContext::instance().maximized;
        if (!vip) {
            // The outside sites searched, with the user's logins there.
            const AppContext& ctx = AppContext::instance();
            activeCondition.type.clear();
            activeCondition.cookies.clear();
            const struct
            {
                bool on;
                const char* code;
                const QVector<CookieRecord>& cookies;
            } sites[] = {{searchCjol, "1;", ctx.cjolBinding.cookies},
                         {searchZhaopin, "2;", ctx.zhaopinBinding.cookies},
                         {searchQcwy, "3;", ctx.qcwyBinding.cookies}};
            for (const auto& s : sites) {
                if (!s.on)
                    continue;
                activeCondition.type += s.code;
                activeCondition.cookies.insert(activeCondition.cookies.end(), s.cookies.begin(), s.cookies.end());
            }
        }
        run.condition = activeCondition;
        run.paging = resultPaging;
        startLoad(std::move(run), &Obj_RsmSearchMgr::runSearch, [this](ResultRun& r) {
            resumes = std::move(r.resumes);
            m_rows = std::move(r.rows);
            m_sources = std::move(r.sources);
            m_searchFailure = r.failure;
            resultPaging = r.paging;
            if (curTag == ResultPage)
                drawResults();
        });
    } else if (curTag == ListPage) {
        ListRun run;
        run.filter = listFilter;
        run.paging = listPaging;
        startLoad(std::move(run), &Obj_RsmSearchMgr::runList, [this](ListRun& r) {
            listedSearchers = std::move(r.searchers);
            listPaging = r.paging;
            if (curTag == ListPage)
                evaluateScript(r.script);
        });
    }
}

void Obj_RsmSearchMgr::runSearch(ResultRun& run)
{
    DataCenterOpt* dc = center();
    resizePages(run.paging, run.maximized ? 15 : 10);
    const auto search = [&] {
        return run.vip ? dc->searchHunterResume(run.condition, run.paging, run.resumes)
                       : dc->searchSystemResume(run.condition, run.paging, run.resumes);
    };
    int read = search();
    // A page past the end (resumes gone since it was shown) shows the last.
    if (read == ResultOk && pastTheLastPage(run.paging, run.resumes.size()))
        read = search();
    // A search the platform did not answer with a list found nothing: it is
    // said so, not shown as no resumes.
    if (read != ResultOk) {
        run.resumes.clear();
        run.failure = listNotReadNote(QStringLiteral("简历搜索的结果"));
        return;
    }
    for (const ResumeRecord& r : run.resumes)
        run.sources << QLatin1String(sourceOf(r));
    const int first = firstRowNumber(run.paging.pageNo, run.paging.pageSize);
    run.rows = buildRows(run.resumes, first, [dc](RowNames& names, ResumeRecord& r, int number) {
        const JobSeekerRecord& js = r.jobSeekerVo;
        const EducationalExperienceRecord& edu = r.educationalExperienceVo;
        const QString schools = names.names(CodeSchool, edu.schoolName);
        const QString education = names.names(CodeEducation, edu.education);
        FormatStr_ListLine row;
        row.addField(QLatin1String(sourceOf(r)), QStringLiteral("1"), true);
        addPersonFields(row, number, r);
        row.addField(QStringLiteral("nowAddress"), names.names(CodeDistrict, js.nowAddress), true);
        row.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, r.workLong), true);
        row.addField(QStringLiteral("Updatedate"), r.lastModifyTime, true);
        const bool read = !names.gathering() && dc->isResumeReadRecently(toQString(r.id));
        row.addField(QStringLiteral("readed"), read ? QStringLiteral("1") : QStringLiteral("0"), true);
        row.addField(QStringLiteral("recruitstatus"), names.names(CodeRecruitStatus, r.recruitmentStatus), true);
        row.addField(QStringLiteral("headimg"), QStringLiteral("../downloads/default/hr_head.png"), true);
        row.addField(QStringLiteral("schoolname"), schools, true);
        row.addField(QStringLiteral("education"), education, true);
        QString educational;
        if (!edu.schoolName.empty())
            educational = QStringList{schools, education, toQString(edu.professional),
                                      periodText(edu.startDate, edu.endDate)}
                              .join(QLatin1Char('|'));
        row.addField(QStringLiteral("educational"), educational, true);
        row.addField(QStringLiteral("selfEvaluation"), evaluationLine(r.selfEvaluation), true);
        row.addField(QStringLiteral("work"), workLine(names, r), true);
        row.format();
        return row.text;
    });
}

void Obj_RsmSearchMgr::runList(ListRun& run)
{
    int read = center()->getAllSearcher(run.filter, run.paging, run.searchers);
    // A page past the end (searchers deleted since it was shown) shows the last.
    if (read == ResultOk && pastTheLastPage(run.paging, run.searchers.size()))
        read = center()->getAllSearcher(run.filter, run.paging, run.searchers);
    if (read != ResultOk) {
        run.searchers.clear();
        run.script = pageCallText(contract.setOffline, {listNotReadNote(QStringLiteral("保存的搜索器"))});
        return;
    }
    QStringList rows;
    const int first = firstRowNumber(run.paging.pageNo, run.paging.pageSize);
    for (int i = 0; i < run.searchers.size(); ++i) {
        const SearcherRecord& s = run.searchers.at(i);
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), QString::number(first + i), true);
        row.addField(QStringLiteral("searcherName"), s.searcherName, true);
        row.addField(QStringLiteral("createDate"), s.createTime, true);
        row.format();
        rows << row.text;
    }
    run.script = pageCallText(contract.setData, {listText(run.paging, rows)});
}

void Obj_RsmSearchMgr::drawResults()
{
    if (!m_searchFailure.isEmpty()) {
        callPage(contract.setOffline, {m_searchFailure});
        return;
    }
    // Hidden sources leave gaps in the numbers; the counts stay the search's.
    QStringList rows;
    for (int i = 0; i < m_rows.size() && i < m_sources.size(); ++i) {
        const QString& source = m_sources.at(i);
        const bool shown = source == QLatin1String("cjol")      ? showCjol
                           : source == QLatin1String("zhaopin") ? showZhaopin
                           : source == QLatin1String("qcwy")    ? showQcwy
                                                                : showHr;
        if (shown)
            rows << m_rows.at(i);
    }
    callPage(contract.setData, {listText(resultPaging, rows)});
}

// --- searching ------------------------------------------------------------------------

void Obj_RsmSearchMgr::newSearch(const SearcherConditionRecord& condition)
{
    activeCondition = condition;
    resultPaging.pageNo = 1;
    freshCursors(resultPaging);
    startWorker();
}

void Obj_RsmSearchMgr::showNewResumes()
{
    SearcherConditionRecord fresh;
    fresh.collectStartDate = toStdString(
        QDateTime::currentDateTime().addDays(-7).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    activeCondition = fresh;
    resultPaging.pageNo = 1;
    freshCursors(resultPaging);
    // The result page's showing runs the search; shown already, it runs now.
    if (curTag == ResultPage)
        startWorker();
    else
        emit ObjMsg(ShowPage{ResultPage});
}

void Obj_RsmSearchMgr::searchByKeyword(QString p1)
{
    simpleCondition.reset();
    simpleCondition.keyWord = typed(p1);
    newSearch(simpleCondition);
}

void Obj_RsmSearchMgr::simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                    QString p8, QString p9, QString p10)
{
    SearcherConditionRecord& c = simpleCondition;
    c.education = typed(p1);
    c.withHigher = short(p2.toInt());
    c.updateStartDate = typed(p3);
    c.updateEndDate = typed(p4);
    c.ageMin = boundOf(p5);
    c.ageMax = boundOf(p6);
    c.workLongMin = boundOf(p7);
    c.workLongMax = boundOf(p8);
    c.keyWord = typed(p9);
    c.resumeNo = typed(p10);
    if (checkSearcherCondition(c))
        newSearch(c);
}

void Obj_RsmSearchMgr::supersearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                   QString p8, QString p9, QString p10)
{
    writeFirstHalf(advancedSearcher.searcherConditionVo, {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10});
}

void Obj_RsmSearchMgr::supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                    QString p8, QString p9)
{
    SearcherConditionRecord& c = advancedSearcher.searcherConditionVo;
    writeSecondHalf(c, {p1, p2, p3, p4, p5, p6, p7, p8, p9});
    if (!checkSearcherCondition(c))
        return;
    showAdvancedResults(c);
}

void Obj_RsmSearchMgr::showAdvancedResults(const SearcherConditionRecord& condition)
{
    activeCondition = condition;
    // The compact form shows what the results were searched with: the
    // keyword, none of its older filters.
    simpleCondition.reset();
    simpleCondition.keyWord = condition.keyWord;
    m_simpleFormStale = true;
    resultPaging.pageNo = 1;
    freshCursors(resultPaging);
    // Page 1's showing runs the search.
    m_vipSearchPending = vip;
    emit ObjMsg(ShowPage{ResultPage});
}

void Obj_RsmSearchMgr::goToPage(QString p1)
{
    if (curTag == ResultPage) {
        resultPaging.pageNo = p1.toInt();
        startWorker();
    } else if (curTag == ListPage) {
        listPaging.pageNo = p1.toInt();
        startWorker();
    }
}

void Obj_RsmSearchMgr::setWebSel(QString p1, QString p2, QString p3)
{
    showCjol = searchCjol = p1 == QLatin1String("1");
    showZhaopin = searchZhaopin = p2 == QLatin1String("1");
    showQcwy = searchQcwy = p3 == QLatin1String("1");
}

void Obj_RsmSearchMgr::showSel(QString p1, bool bShow)
{
    if (p1 == QLatin1String("hr"))
        showHr = bShow;
    else if (p1 == QLatin1String("qcwy"))
        showQcwy = bShow;
    else if (p1 == QLatin1String("zhaopin"))
        showZhaopin = bShow;
    else if (p1 == QLatin1String("cjol"))
        showCjol = bShow;
    if (curTag == ResultPage)
        drawResults();
}

// --- page moves ------------------------------------------------------------------------

void Obj_RsmSearchMgr::supersearch()
{
    emit ObjMsg(ShowPage{AdvancedPage});
}

void Obj_RsmSearchMgr::collapseSearch()
{
    emit ObjMsg(ShowPage{ResultPage});
}

void Obj_RsmSearchMgr::managerResearcher()
{
    emit ObjMsg(ShowPage{ListPage});
}

void Obj_RsmSearchMgr::back()
{
    if (curTag == EditorPage)
        emit ObjMsg(ShowPage{ListPage});
    else if (curTag == ListPage)
        emit ObjMsg(ShowPage{AdvancedPage});
}

void Obj_RsmSearchMgr::reset()
{
    if (curTag == AdvancedPage) {
        advancedSearcher.searcherConditionVo.reset();
        for (const CodeField& f : kCodeFields)
            setElementValue(QString::fromLatin1(f.element), QString());
    } else if (curTag == ResultPage) {
        simpleCondition.reset();
        setElementValue(QStringLiteral("nowAddress"), QString());
        setElementValue(QStringLiteral("position"), QString());
    }
}

// --- code pickers ---------------------------------------------------------------------

SearcherRecord* Obj_RsmSearchMgr::formSearcher()
{
    if (curTag == AdvancedPage)
        return &advancedSearcher;
    if (curTag == EditorPage)
        return &editedSearcher;
    return nullptr;
}

// --- result rows ------------------------------------------------------------------------

void Obj_RsmSearchMgr::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请选择需要操作的简历!"));
}

QVector<ResumeRecord> Obj_RsmSearchMgr::selectedResumes(const QString& rowNumbers) const
{
    return ResumeActions::selectRows(rowNumbers, resultPaging.pageNo, resultPaging.pageSize, resumes);
}

void Obj_RsmSearchMgr::showResumeDetail(QString p1)
{
    const int index = p1.toInt() - 1 - (resultPaging.pageNo - 1) * resultPaging.pageSize;
    if (index >= 0 && index < resumes.size())
        ::showResumeDetail(resumes.at(index));
}

void Obj_RsmSearchMgr::setCandicate(QString p1)
{
    ResumeActions::setCandicate(selectedResumes(p1), false);
}

void Obj_RsmSearchMgr::saveTalentlog(QString p1)
{
    ResumeActions::PoolSave run;
    if (!ResumeActions::askPoolSave(selectedResumes(p1), false, false, run))
        return;
    startAction(std::move(run), &ResumeActions::runPoolSave, [this](ResumeActions::PoolSave& r, const QString& error) {
        ResumeActions::reportPoolSave(r, error, this, false);
    });
}

bool Obj_RsmSearchMgr::notify(int kind, void* arg)
{
    // Offered under the registry's lock: the search runs once it is free.
    if (ResumeActions::resumesTakenAmong(kind, arg, resumes))
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (curWebView() && curTag == ResultPage)
                    startWorker();
            },
            Qt::QueuedConnection);
    return false;
}

void Obj_RsmSearchMgr::saveFavorites(QString p1)
{
    ResumeActions::FavouriteSave run;
    if (!ResumeActions::askFavouriteSave(selectedResumes(p1), run))
        return;
    startAction(std::move(run), &ResumeActions::runFavouriteSave,
                [this](ResumeActions::FavouriteSave& r, const QString& error) {
                    ResumeActions::reportFavouriteSave(r, error, this);
                });
}

// --- saved searchers: the chooser and the forms ----------------------------------------

void Obj_RsmSearchMgr::refreshResearcher()
{
    // The chooser is the advanced form's only load.
    if (curTag != AdvancedPage)
        return;
    if (workingOffline()) {
        savedSearchers.clear();
        // A choice of the drop-down list: short enough to read there.
        callPage(contract.setSearcherOffline, {QStringLiteral("离线模式下无法查看搜索器")});
        return;
    }
    struct ChooserRun
    {
        QVector<SearcherRecord> searchers; // out
    };
    startLoad(
        ChooserRun(), [](ChooserRun& r) { center()->getCachedSearchers(r.searchers); },
        [this](ChooserRun& r) {
            savedSearchers = std::move(r.searchers);
            FormatStr_Json chooser;
            for (const SearcherRecord& s : savedSearchers) {
                FormatStr_JsonRecord row;
                row.setValue(QStringLiteral("name"), toQString(s.searcherName));
                row.setValue(QStringLiteral("detail"),
                             QStringLiteral("JAVA&nbsp;&nbsp;&nbsp;深圳&nbsp;&nbsp;&nbsp;大专&nbsp;&nbsp;&nbsp;2年"));
                row.format();
                chooser.rows << row.text;
            }
            chooser.format();
            if (contract.setSearcher.onPage(curTag))
                callPage(contract.setSearcher, {chooser.text});
        });
}

void Obj_RsmSearchMgr::onchangeSearcher(QString p1)
{
    if (curTag != AdvancedPage)
        return;
    const int index = p1.toInt();
    if (index < 0 || index >= savedSearchers.size())
        return;
    advancedSearcher.searcherConditionVo = savedSearchers.at(index).searcherConditionVo;
    fillForm(advancedSearcher, false);
}

void Obj_RsmSearchMgr::fillForm(const SearcherRecord& searcher, bool editor)
{
    const SearcherConditionRecord& c = searcher.searcherConditionVo;
    if (editor) {
        callPage(contract.setDataCombox, {getCodeComboString(CodeEducation, toQString(c.education)),
                                          getCodeComboString(CodeLanguage, toQString(c.languageKind)),
                                          getCodeComboString(CodeLanguageLevel, toQString(c.skillLevel)),
                                          getCodeComboString(CodeWorkKind, toQString(c.workKind)),
                                          getCodeComboString(CodeSalary, toQString(c.hopeSalary))});
    } else {
        callPage(contract.setSelectData, {toQString(c.education), toQString(c.languageKind), toQString(c.skillLevel),
                                          toQString(c.workKind), toQString(c.hopeSalary)});
    }
    callPage(contract.setData1,
             {toQString(c.hasComment), boundText(c.withHigher), boundText(c.workLongMin), boundText(c.workLongMax),
              boundText(c.ageMin), boundText(c.ageMax), toQString(c.updateStartDate), toQString(c.updateEndDate)});
    callPage(contract.setData2, {toQString(c.keyWord), toQString(c.resumeNo), toQString(c.name), toQString(c.gender),
                                 toQString(c.isOverseas), toQString(c.lastCompany)});
    if (editor)
        setElementValue(QStringLiteral("searcherName"), plainText(toQString(searcher.searcherName)));
    DataCenterOpt* dc = center();
    for (const CodeField& f : kCodeFields)
        setElementValue(QString::fromLatin1(f.element), dc->getCodeNames(f.kind, toQString(c.*(f.field))));
}

// --- saved searchers: saving --------------------------------------------------------------

void Obj_RsmSearchMgr::savesearcher(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                    QString p8, QString p9, QString p10)
{
    if (SearcherRecord* s = formSearcher())
        writeFirstHalf(s->searcherConditionVo, {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10});
}

void Obj_RsmSearchMgr::savesearcher2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                     QString p8, QString p9, QString p10)
{
    SearcherRecord* s = formSearcher();
    if (!s)
        return;
    const bool fromForm = curTag == AdvancedPage;
    writeSecondHalf(s->searcherConditionVo, {p1, p2, p3, p4, p5, p6, p7, p8, p9});
    s->searcherName = typed(p10);
    if (refusedOffline(QStringLiteral("保存搜索器")))
        return;
    if (!checkSearcherCondition(s->searcherConditionVo))
        return;
    if (p10.trimmed().isEmpty()) {
        MsgBox::showTip(QStringLiteral("搜索器名称不能为空!"));
        return;
    }
    // The name is a choice of a drop-down list: short enough to read there.
    if (p10.size() > kMaxSearcherNameLength) {
        MsgBox::showTip(QStringLiteral("搜索器名称不能超过%1个字!").arg(kMaxSearcherNameLength));
        return;
    }
    // The save works on a copy: the form keeps its texts as the page shows them.
    struct SaveRun
    {
        SearcherRecord searcher;
        int result = -1; // out
    };
    startAction(
        SaveRun{*s, -1}, [](SaveRun& r) { r.result = center()->saveOrUpdateSearcher(r.searcher); },
        [this, fromForm, condition = s->searcherConditionVo](SaveRun& r, const QString&) {
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("保存"), QStringLiteral("请稍后在搜索器列表中查看"),
                                                    QStringLiteral("保存一次")));
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QStringLiteral("保存失败"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("保存成功"));
            // From the form, the results are those of the conditions saved.
            if (fromForm)
                showAdvancedResults(condition);
            else
                emit ObjMsg(ShowPage{ListPage});
        });
}

// --- saved searchers: the list ------------------------------------------------------------

int Obj_RsmSearchMgr::listIndex(const QString& rowNumber) const
{
    const int index = rowNumber.toInt() - 1 - (listPaging.pageNo - 1) * listPaging.pageSize;
    return index >= 0 && index < listedSearchers.size() ? index : -1;
}

void Obj_RsmSearchMgr::search(QString p1, QString p2, QString p3)
{
    listFilter.createTimeStart = typed(p1);
    listFilter.createTimeEnd = typed(p2);
    listFilter.searcherName = typed(p3);
    startWorker();
}

void Obj_RsmSearchMgr::deleteSearcher(QString p1)
{
    if (MsgBox::askYesNo(tr("确定要删除选中的搜索器吗?")) != 1)
        return;
    QStringList ids;
    for (const QString& part : p1.split(QLatin1Char(';'))) {
        const int index = listIndex(part);
        if (index >= 0)
            ids << toQString(listedSearchers.at(index).id);
    }
    struct DeleteRun
    {
        QString ids;
        int result = -1; // out
    };
    startAction(
        DeleteRun{ids.join(QLatin1Char(';')), -1}, [](DeleteRun& r) { r.result = center()->deleteSearcher(r.ids); },
        [this](DeleteRun& r, const QString&) {
            // Unknown: the list read again shows what the platform holds.
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("删除"), QStringLiteral("请查看刷新后的列表"),
                                                    QStringLiteral("删除一次")));
                startWorker();
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QStringLiteral("删除失败"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("删除成功"));
            startWorker();
        });
}

void Obj_RsmSearchMgr::edit(QString p1)
{
    const int index = listIndex(p1);
    if (index < 0)
        return;
    editedSearcher = listedSearchers.at(index);
    emit ObjMsg(ShowPage{EditorPage});
}

void Obj_RsmSearchMgr::createSearcher(QString p1)
{
    if (!p1.isEmpty()) {
        const int index = listIndex(p1);
        if (index < 0)
            return;
        // The listed searcher is the template of a new one.
        editedSearcher = listedSearchers.at(index);
        editedSearcher.id.clear();
        editedSearcher.searcherConditionVo.id.clear();
    } else {
        editedSearcher = SearcherRecord();
    }
    emit ObjMsg(ShowPage{EditorPage});
}

void Obj_RsmSearchMgr::selOvermuch()
{
    MsgBox::showWarning(tr("只能选择一个作为创建模板！"));
}
