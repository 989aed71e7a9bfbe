// Listing a favourites catalogue of 1,000 resumes through the call layer
// (endpoint lookup, binding, request, new connection, the answer read into
// 1,000 ResumeRecords with every text made page-safe) against a raw libcurl
// POST of the same request bytes to the same stand-in server plus a libxml2
// parse of the answer into a tree. Prints both side by side after the
// benchmarks. QK_BENCH_CATALOGUE_RESUMES sets the catalogue's size.

#include <QSqlQuery>
#include <QVariant>

#include "ResumeListBench.h"
#include "convert/Records.h"

namespace {

const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
const char* const kCatalogue = "fc900000-0000-4000-8000-000000000001";

// A catalogue of `resumes` platform resumes kept by the demo recruiter,
// written straight into the stand-in's database.
bool fillCatalogue(const QString& databasePath, int resumes)
{
    return qk::bench::fillDatabase(databasePath, "catalogue", [resumes](QSqlDatabase& db) {
        QSqlQuery q(db);
        bool ok = q.exec(QStringLiteral("INSERT INTO favorites_catalog (id, hr_id, name, create_time) VALUES ('%1', "
                                        "'%2', '千份简历', '2030-01-01 00:00:00')")
                             .arg(QLatin1String(kCatalogue), QLatin1String(kOwner)));
        QSqlQuery resume(db), kept(db);
        ok =
            ok
            && resume.prepare(QStringLiteral(
                "INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, "
                "max_school, work_long, last_company, hope_professional, hope_industry, work_locations, "
                "self_evaluation, source_from, create_time, last_modify_time) VALUES (?, ?, ?, ?, '男', "
                "'1990-01-01', ?, ?, '本科', '示例大学', '5', ?, 'C/C++开发工程师', '计算机软件', '北京;上海', ?, '1', "
                "'2030-01-01 00:00:00', '2030-01-01 00:00:00')"))
            && kept.prepare(QStringLiteral("INSERT INTO favorites_resume (id, catalog_id, hr_id, resume_id, resume_no, "
                                           "collect_time) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; ok && i < resumes; ++i) {
            const QString n = QString::number(i).rightJustified(6, QLatin1Char('0'));
            const QString id = QStringLiteral("r9000000-0000-4000-8000-000000") + n;
            resume.addBindValue(id);
            resume.addBindValue(QStringLiteral("j9000000-0000-4000-8000-000000") + n);
            resume.addBindValue(QStringLiteral("候选人%1的简历").arg(i));
            resume.addBindValue(QStringLiteral("候选人%1").arg(i));
            resume.addBindValue(QStringLiteral("139") + n + QStringLiteral("00"));
            resume.addBindValue(QStringLiteral("c%1@mail.example.com").arg(i));
            resume.addBindValue(QStringLiteral("\"示例\" & 公司 %1").arg(i));
            resume.addBindValue(QStringLiteral("五年 C++ 与 Qt 开发，熟悉网络与数据库。\n带过 5 人团队。"));
            kept.addBindValue(QStringLiteral("fr900000-0000-4000-8000-000000") + n);
            kept.addBindValue(QLatin1String(kCatalogue));
            kept.addBindValue(QLatin1String(kOwner));
            kept.addBindValue(id);
            kept.addBindValue(QStringLiteral("BENCH") + n);
            kept.addBindValue(QStringLiteral("2030-01-01 00:00:00"));
            ok = resume.exec() && kept.exec();
        }
        return ok;
    });
}

bool listOnce(ServiceCallOpt& calls, int count)
{
    SearcherConditionRecord condition;
    condition.catalogId = kCatalogue;
    condition.isContainChild = "0";
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = count;
    QVector<ResumeRecord> resumes;
    return calls.favoritesCall().searchFavoritesResumes(kOwner, condition, page, resumes, false)
           && resumes.size() == count;
}

} // namespace

int main(int argc, char** argv)
{
    return qk::bench::runResumeListBench(
        argc, argv,
        {"FavoritesService", "/hr/services/FavoritesService.FavoritesServiceHttpSoap11Endpoint/",
         "QK_BENCH_CATALOGUE_RESUMES", "catalogue", "BM_ListThroughCallLayer", "listing",
         "the catalogue does not list %d resumes", "A favourites catalogue of %d resumes", fillCatalogue, listOnce});
}
