// The resume conversion over a generated value-object class: a resume goes
// through a real SOAP round trip on loopback and the decoded answer is
// converted.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>

#include "SampleServer.h"
#include "SampleServiceClient.h"
#include "SampleServiceServer.h"
#include "convert/ResumeConvert.h"
#include "platform/AppDir.h"
#include "tests/support/TempAppDir.h"

using namespace SampleService;

int SampleServiceSoap11BindingService::echoResume(_ns1__echoResume* req, _ns1__echoResumeResponse& resp)
{
    resp.return_ = req->resume;
    return SOAP_OK;
}

QK_RESUME_CONVERSION(SampleService, ns11__ResumeVo, kApplicantResumeSteps)

namespace {

class RecordingStore : public ResumeFileStore
{
public:
    bool savePhoto(const char* bytes, int length, const QString& name) override
    {
        const QString path = platform::appDirPath() + "/downloads/head/" + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(bytes, length);
        saved[name] = path;
        return true;
    }
    QString photoPath(const QString& name) override { return saved.value(name); }
    void queueCertificateDownload(const QString& serverPath) override { queued << serverPath; }

    QMap<QString, QString> saved;
    QStringList queued;
};

TEST(ResumeSoap, DecodedAnswerConvertsPageSafe)
{
    TempAppDir appDir;
    QDir().mkpath(appDir.path() + "/downloads/head");
    RecordingStore store;
    setResumeFileStore(&store);

    const std::string hostile = "\"</script><img src=x onerror=alert(1)> O'Neil \\ C:\\new\nR&D";
    std::vector<char> hostileText(hostile.begin(), hostile.end());
    hostileText.push_back('\0');
    char id[] = "900";
    char importTime[] = "2026-12-01 10:00:00";
    char name[] = "\xe5\xbc\xa0\xe4\xb8\x89";
    char certPath[] = "/files/cert/c1.jpg";
    char certName[] = "CET-6";
    unsigned char photoBytes[] = {0xff, 0xd8, 0xff, 0x00, 0x10};
    int industry = 50;

    ns11__ResumeVo resume;
    resume.id = id;
    resume.selfEvaluation = hostileText.data();
    resume.resumeName = hostileText.data();
    resume.importTime = importTime;
    xsd__base64Binary photo;
    photo.__ptr = photoBytes;
    photo.__size = sizeof photoBytes;
    resume.photo = &photo;
    ns11__JobSeekerVo person;
    person.name = name;
    resume.jobSeekerVo = &person;
    ns11__CertificateVo cert;
    cert.certName = certName;
    cert.localPath = certPath;
    ns11__CertificateVo* certs[] = {&cert};
    resume.__sizecertificates = 1;
    resume.certificates = certs;
    ns11__ExpectIndustryVo wish;
    wish.industryKind = &industry;
    ns11__ExpectIndustryVo* wishes[] = {&wish};
    resume.__sizeexpectIndustrys = 1;
    resume.expectIndustrys = wishes;

    qk::test::SampleServer<SampleServiceSoap11BindingService> server(serviceDescription());
    const std::string url = server.url();
    SampleServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__echoResume req;
    req.resume = &resume;
    _ns1__echoResumeResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.echoResume(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_NE(nullptr, resp.return_);

    ResumeRecord record;
    SampleService::convertResumeVoToRecord(record, resp.return_);
    proxy.destroy(); // the record owns everything it holds
    setResumeFileStore(nullptr);

    EXPECT_EQ(record.id, "900");
    EXPECT_EQ(record.importDate, "2026-12-01 10:00:00");
    // A written-out backslash-n in a received text is a line break too.
    std::string plain = hostile;
    for (size_t at; (at = plain.find("\\n")) != std::string::npos;)
        plain.replace(at, 2, "\n");
    for (const std::string* text : {&record.selfEvaluation, &record.resumeName}) {
        EXPECT_EQ(text->find_first_of("\"'\n"), std::string::npos) << *text;
        EXPECT_EQ(text->find("<script"), std::string::npos);
        EXPECT_EQ(text->find("</"), std::string::npos);
        EXPECT_EQ(fromRecordText(*text), plain);
    }
    EXPECT_EQ(record.jobSeekerVo.name, name);
    ASSERT_EQ(record.certificates.size(), 1u);
    EXPECT_EQ(record.certificates[0].certName, "CET-6");
    EXPECT_EQ(store.queued, QStringList({"/files/cert/c1.jpg"}));
    ASSERT_EQ(record.expectIndustrys.size(), 1u);
    EXPECT_EQ(record.expectIndustrys[0].industryKind, -1);

    const QString photoFile = appDir.path() + "/downloads/head/900";
    EXPECT_EQ(QString::fromStdString(record.photoPath), photoFile);
    QFile f(photoFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(reinterpret_cast<const char*>(photoBytes), sizeof photoBytes));
}

} // namespace
