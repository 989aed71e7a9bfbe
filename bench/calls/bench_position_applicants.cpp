// Reading the applicants of a position with 1,000 applications through the
// call layer (endpoint lookup, binding, request with its condition and
// page, new connection, the answer read into 1,000 ResumeRecords with every
// text made page-safe) against a raw libcurl POST of the same request bytes
// to the same stand-in server plus a libxml2 parse of the answer into a
// tree. Prints both side by side after the benchmarks.
// QK_BENCH_APPLICANTS sets the number of applicants.

#include <QSqlQuery>
#include <QVariant>

#include "ResumeListBench.h"
#include "convert/Records.h"

namespace {

const char* const kTakeOffice = "t0000000-0000-4000-8000-000000000001";
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";
const char* const kPosition = "p9000000-0000-4000-8000-000000000001";

// A released position of the demo company with `applicants` applications of
// their own resumes, written straight into the stand-in's database.
bool fillPosition(const QString& databasePath, int applicants)
{
    return qk::bench::fillDatabase(databasePath, "position", [applicants](QSqlDatabase& db) {
        QSqlQuery q(db);
        bool ok = q.exec(
            QStringLiteral("INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, "
                           "head_count, state, release_time, create_time) VALUES ('%1', '%2', "
                           "'h0000000-0000-4000-8000-000000000001', '千人应聘的职位', '1', '110000', "
                           "'15000-25000', 5, '1', '2030-01-01 09:00:00', '2030-01-01 08:00:00')")
                .arg(QLatin1String(kPosition), QLatin1String(kCompany)));
        QSqlQuery resume(db), applied(db);
        ok = ok
             && resume.prepare(QStringLiteral(
                 "INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, "
                 "max_school, work_long, last_company, hope_professional, hope_industry, work_locations, "
                 "self_evaluation, source_from, create_time, last_modify_time) VALUES (?, ?, ?, ?, '女', "
                 "'1992-01-01', ?, ?, '本科', '示例大学', '5', ?, 'Java开发工程师', '计算机软件', '北京;上海', ?, '1', "
                 "'2030-01-01 00:00:00', '2030-01-01 00:00:00')"))
             && applied.prepare(
                 QStringLiteral("INSERT INTO applicant (id, position_id, resume_id, recruit_status, "
                                "apply_time, status_time, read_flag) VALUES (?, ?, ?, '-1', ?, ?, '0')"));
        for (int i = 0; ok && i < applicants; ++i) {
            const QString n = QString::number(i).rightJustified(6, QLatin1Char('0'));
            const QString id = QStringLiteral("r9100000-0000-4000-8000-000000") + n;
            const QString time = QStringLiteral("2030-01-02 %1:%2:00")
                                     .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                                     .arg(i % 60, 2, 10, QLatin1Char('0'));
            resume.addBindValue(id);
            resume.addBindValue(QStringLiteral("j9100000-0000-4000-8000-000000") + n);
            resume.addBindValue(QStringLiteral("应聘者%1的简历").arg(i));
            resume.addBindValue(QStringLiteral("应聘者%1").arg(i));
            resume.addBindValue(QStringLiteral("138") + n + QStringLiteral("00"));
            resume.addBindValue(QStringLiteral("a%1@mail.example.com").arg(i));
            resume.addBindValue(QStringLiteral("\"示例\" & 公司 %1").arg(i));
            resume.addBindValue(QStringLiteral("五年 Java 与 Spring 开发，熟悉数据库。\n带过 3 人团队。"));
            applied.addBindValue(QStringLiteral("y9100000-0000-4000-8000-000000") + n);
            applied.addBindValue(QLatin1String(kPosition));
            applied.addBindValue(id);
            applied.addBindValue(time);
            applied.addBindValue(time);
            ok = resume.exec() && applied.exec();
        }
        return ok;
    });
}

bool readOnce(ServiceCallOpt& calls, int count)
{
    SearcherConditionRecord condition;
    condition.hrId = kTakeOffice;
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = count;
    QVector<ResumeRecord> resumes;
    return calls.applicantResumeCall().searchPositionResumes(kPosition, condition, page, resumes, false)
           && resumes.size() == count;
}

} // namespace

int main(int argc, char** argv)
{
    return qk::bench::runResumeListBench(
        argc, argv,
        {"ApplicantResumeService", "/hr/services/ApplicantResumeService.ApplicantResumeServiceHttpSoap11Endpoint/",
         "QK_BENCH_APPLICANTS", "applicants", "BM_ApplicantsThroughCallLayer", "reading",
         "the position does not list %d applicants", "The %d applicants of a position", fillPosition, readOnce});
}
