#pragma once
// Shared pieces of the call-layer tests: a ServiceCallOpt over its own
// settings and file store in a temporary application folder, and canned
// answers written by the generated serializers themselves.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../support/TempAppDir.h"
#include "calls/ServiceCallOpt.h"
#include "data/center/ConfigOpt.h"
#include "data/center/LocalFileOpt.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"

namespace qk::test {

// The endpoint setting of every service the tests reach.
// clang-format off
inline const char* const kEndpointKeys[] = {
    "UserInfoService",        "AccountInfo",          "SystemConfigService",     "SyncService",
    "TalentpoolService",      "CommentService",       "SearchResumeService",     "VdManager",
    "WorkBenchService",       "UpdatableResumeService", "FavoritesService",      "ShareResumeService",
    "WebBindResumeService",   "WebLoginService",      "ChatService",             "PositionService",
    "ApplicantResumeService", "PushPositionsService", "InterviewMessageService", "RewardService",
    "PrintService",           "PackageConsumeDetailService"};
// clang-format on

/// A whole SOAP envelope holding one answer element, written with the
/// service's own namespace table and SOAP version.
template <class Proxy, class Response>
std::string answerEnvelope(const qk::soap::ServiceDescription& service, const Response& response, const char* tag)
{
    Proxy p;
    qk::soap::prepareProxy(p, service, "http://127.0.0.1:1/");
    std::ostringstream out;
    p.os = &out;
    soap_begin_send(&p);
    response.soap_serialize(&p);
    soap_envelope_begin_out(&p);
    soap_body_begin_out(&p);
    response.soap_put(&p, tag, nullptr);
    soap_body_end_out(&p);
    soap_envelope_end_out(&p);
    soap_end_send(&p);
    p.os = nullptr;
    return out.str();
}

inline char* t(const char* s)
{
    return const_cast<char*>(s);
}

class CallsFixture : public ::testing::Test
{
protected:
    CallsFixture() : calls(config, files) {}
    void SetUp() override { qk::soap::resetHeaderUserNameForTests(); }
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }

    void pointEveryServiceAt(const std::string& url)
    {
        for (const char* key : kEndpointKeys)
            config.setValue(QString::fromUtf8(key), QString::fromStdString(url));
    }

    TempAppDir appDir;
    ConfigOpt config;
    LocalFileOpt files;
    ServiceCallOpt calls;
};

} // namespace qk::test
