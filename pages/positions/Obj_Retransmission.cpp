/*
 * Shows the resumes handed over by the opener as a table and sends the chosen ones by e-mail. Each
 * showing draws the rows at once from m_inputs; the first one that has resumes also starts a
 * background read of missing schools, which is merged into m_inputs and drawn again. confirm turns
 * row numbers back into resume ids of that same list, so the inputs must be set before the dialog
 * is shown. Only a successful sending closes it.
 */
#include "pages/positions/Obj_Retransmission.h"

#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/ListRows.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"
#include "pages/account/Obj_Linkman.h"

#include <QVariant>

using qk::toQString;

const Obj_Retransmission::Contract Obj_Retransmission::contract;

Obj_Retransmission::Obj_Retransmission() : Obj_Base(contract, nullptr) {}

void Obj_Retransmission::pageShown()
{
    loadData(0);
}

void Obj_Retransmission::loadData(int)
{
    // With no resumes m_schoolsAsked stays unset, so a later load that finds some still reads
    // their schools.
    if (m_inputs.resumes.isEmpty())
        return;
    showRows();
    // A list's row may lack the resume's schools: read once from the
    // resume itself.
    if (m_schoolsAsked)
        return;
    // Set before the read starts and not reset afterwards: later showings only draw the rows, even
    // when the read found nothing.
    m_schoolsAsked = true;
    struct SchoolRun
    {
        QVector<ResumeRecord> resumes; // in, with the education read in
        QString positionId;
        bool changed = false; // out
    };
    startLoad(
        SchoolRun{m_inputs.resumes, toQString(m_inputs.position.id), false},
        [](SchoolRun& r) {
            for (ResumeRecord& resume : r.resumes) {
                if (!highestEducation(resume).schoolName.empty() || resume.id.empty())
                    continue;
                ResumeRecord whole;
                // A failed read, or one that brings no school, leaves this resume as it was, and
                // the loop goes on with the next.
                if (DataCenterOpt::instance()->getResumeDetail(toQString(resume.id), r.positionId,
                                                               toQString(resume.webFrom), toQString(resume.suffix), {},
                                                               whole)
                        == 0
                    && !highestEducation(whole).schoolName.empty()) {
                    resume.educationalExperienceVo = highestEducation(whole);
                    r.changed = true;
                }
            }
        },
        [this](SchoolRun& r) {
            // The merge goes by index, so a list of another length is left alone. When no school
            // was found there is nothing to redraw.
            if (!r.changed || r.resumes.size() != m_inputs.resumes.size())
                return;
            for (int i = 0; i < r.resumes.size(); ++i)
                m_inputs.resumes[i].educationalExperienceVo = r.resumes.at(i).educationalExperienceVo;
            showRows();
        });
}

void Obj_Retransmission::showRows()
{
    FormatStr_List list;
    list.total = 100;
    list.pageSize = 100;
    list.pageNo = 1;
    list.totalPages = 1;
    // Numbers start at 1; confirm subtracts 1 again to find the resume.
    list.rows = buildRows(m_inputs.resumes, 1, [](RowNames& names, const ResumeRecord& r, qint64 number) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(number), true);
        line.addField(QStringLiteral("name"), r.jobSeekerVo.name, true);
        line.addField(QStringLiteral("gender"), personGender(r.jobSeekerVo.gender), true);
        line.addField(QStringLiteral("age"), yearsUntilNow(toQString(r.jobSeekerVo.birthday)), true);
        // The school as the lists show it: a whole resume keeps its
        // schools in its education entries.
        line.addField(QStringLiteral("schoolname"), names.names(CodeSchool, highestEducation(r).schoolName), true);
        line.format();
        return line.text;
    });
    list.format();
    callPage(contract.setData, {list.text});
}

// p1 holds row numbers and p2 addresses, both separated by semicolons. The checks all come before
// startAction, so one bad address stops the whole sending.
void Obj_Retransmission::confirm(QString p1, QString p2)
{
    if (p2.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入转发邮箱!"));
        return;
    }
    QStringList ids;
    for (const QString& part : p1.split(QLatin1Char(';'))) {
        bool ok = false;
        const int n = part.toInt(&ok);
        // With three resumes, "1;3;7;x" gives the ids of the first and the third: 7 is out of
        // range and x is no number, so both are dropped without a message.
        if (ok && n >= 1 && n <= m_inputs.resumes.size())
            ids << toQString(m_inputs.resumes.at(n - 1).id);
    }
    QStringList addresses;
    for (const QString& part : p2.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        if (!isValidEmail(part)) {
            MsgBox::showTip(QStringLiteral("邮箱列表有误!"));
            return;
        }
        addresses << part;
    }
    struct Run
    {
        bool asRelated = false;
        QString positionId, ids, addresses;
        int result = -1;
    };
    startAction(
        Run{m_inputs.transmitAsRelated, toQString(m_inputs.position.id), ids.join(QLatin1Char(';')),
            addresses.join(QLatin1Char(';'))},
        [](Run& r) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            // Both calls take the same position, ids and addresses; the opener's transmitAsRelated
            // decides which one runs.
            r.result = r.asRelated ? dc->transmitResumes(r.positionId, r.ids, r.addresses)
                                   : dc->transmitTheResumes(r.positionId, r.ids, r.addresses);
        },
        [this](Run& r, const QString&) {
            // Unknown: the dialog stays for a second try.
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("转发"), QStringLiteral("请稍后向收件人确认"),
                                                    QStringLiteral("转发一次")));
                return;
            }
            // Any other result but 0 is a plain failure; the dialog stays open here too.
            if (r.result != 0) {
                MsgBox::showTip(QStringLiteral("转发失败!"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("转发成功!"));
            close();
        });
}

void Obj_Retransmission::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请选择需要转发的简历!"));
}

void Obj_Retransmission::showContactPerson()
{
    PageDialog<Obj_Linkman> picker;
    picker.execPage();
    // Closed without a choice: what was typed stays.
    auto* page = picker.page();
    // The choice replaces what the field held; it is not added to it.
    if (page && !page->results().selected.isEmpty())
        setElementValue(QStringLiteral("email"), page->results().selected);
}
