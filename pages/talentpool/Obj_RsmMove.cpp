#include "pages/talentpool/Obj_RsmMove.h"

#include "app/framework/AppContext.h"
#include "app/framework/CatalogueTrees.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"

#include <QTimer>

const Obj_RsmMove::Contract Obj_RsmMove::contract;

Obj_RsmMove::Obj_RsmMove() : Obj_Base(contract, nullptr) {}

void Obj_RsmMove::pageLoaded()
{
    loadData(0);
}

void Obj_RsmMove::loadData(int)
{
    callPage(contract.setCatalog, {formatCodeTree(m_inputs.catalogList)});
    FormatStr_List list;
    list.pageSize = 1000;
    list.pageNo = 1;
    list.total = m_inputs.resumeList.size();
    list.totalPages = 1;
    for (int i = 0; i < m_inputs.resumeList.size(); ++i) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), QString::number(i + 1), true);
        row.addField(QStringLiteral("resumename"), m_inputs.resumeList.at(i).jobSeekerVo.name, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    callPage(contract.setData, {list.text});
}

void Obj_RsmMove::showNoSelectDir()
{
    MsgBox::showTip(QStringLiteral("请选择操作目录!"));
}

void Obj_RsmMove::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请选择操作简历!"));
}

void Obj_RsmMove::moveResume(QString p1, QString p2)
{
    targetCatalogId = p2;
    QVector<ResumeRecord>& movedResumes = m_results.movedResumes;
    movedResumes.clear();
    for (int index : pageRowIndexes(p1, 1, m_inputs.resumeList.size(), m_inputs.resumeList.size()))
        movedResumes.append(m_inputs.resumeList.at(index));
    if (targetCatalogId.isEmpty() || movedResumes.isEmpty())
        return;
    struct Move
    {
        bool favourites = false;
        QVector<ResumeRecord> resumes;
        QString target;
        std::shared_ptr<std::atomic<bool>> saved; // in: set once written here
        int result = -1;                          // out
        QString localCause;                       // out
    };
    auto saved = std::make_shared<std::atomic<bool>>(false);
    const bool started = startAction(
        Move{m_inputs.moveKind == 1, movedResumes, targetCatalogId, saved, -1, QString()},
        [](Move& m) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            const auto written = m.saved;
            m.result = m.favourites ? dc->moveFavoritesResumes(m.resumes, m.target)
                                    : dc->moveTalentPoolResumes(m.resumes, m.target, [written] { *written = true; });
            if (m.result == ResultLocalStoreFailed)
                m.localCause = DataCenterOpt::localStoreFailure();
        },
        [this, no = m_moveNo + 1](Move& m, const QString&) {
            const bool told = m_toldKept && no == m_moveNo;
            m_savedHere.reset();
            m_toldKept = false;
            if (told) {
                // Said kept here already, and the dialog is gone: only a
                // platform that refused it (the target deleted there, the
                // move undone here) has more to say.
                if (m.result == ResultCatalogDeleted) {
                    m_results.moveResult = m.result;
                    MsgBox::showTip(QStringLiteral("平台未接受移动:该目录已被删除,简历仍在原目录。"));
                    // The lists that read the move read the pool again.
                    AppContext::instance().notifyPageObjects(NoticePoolSynchronised, nullptr);
                }
                return;
            }
            // Moved here: the lists show it, and the platform gets it with
            // the next synchronisation.
            if (toldKeptHere(m.result, QStringLiteral("移动"))) {
                m_results.moveResult = ResultOk;
                close();
                return;
            }
            m_results.moveResult = m.result;
            if (m.result == ResultUnanswered) {
                // It may have been made: the list it came from reads what
                // the platform holds.
                MsgBox::showTip(unansweredWriteText(QStringLiteral("移动"), QStringLiteral("请查看刷新后的列表"),
                                                    QStringLiteral("移动一次")));
                close();
                return;
            }
            if (m.result == ResultCatalogDeleted) {
                // The tree it was chosen in is older than the deletion: the
                // list reads it again.
                MsgBox::showTip(QStringLiteral("该目录已被删除,请重新选择目录!"));
                close();
                return;
            }
            // A local cause is named as local; what remains failed on the
            // way to the platform.
            const QString local = localFailureNotice(m.result, QStringLiteral("移动"), m.localCause);
            if (!local.isEmpty()) {
                MsgBox::showTip(local);
                return;
            }
            if (m.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("网络不稳定,请稍后重试!"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("移动成功!"));
            close();
        });
    if (!started)
        return;
    // Written here and the platform silent: said at once, as what the
    // answer would say when it does not come, and the list shows it.
    const int no = ++m_moveNo;
    m_savedHere = saved;
    QTimer::singleShot(kTellKeptAfterMs, this, [this, no] {
        if (no != m_moveNo || !m_savedHere || !*m_savedHere || !actionRunning())
            return;
        m_toldKept = true;
        m_results.moveResult = ResultOk;
        toldKeptHere(ResultKeptLocally, QStringLiteral("移动"));
        close();
    });
}
