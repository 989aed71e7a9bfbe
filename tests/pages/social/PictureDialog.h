#pragma once
// A social dialog whose pictures lie on the file server: hr_demo logged in
// with a file server, the dialog of one page, and the checks that every
// picture is drawn from a local copy.

#include "tests/pages/PageHarness.h"
#include "tests/pages/social/ChatPeople.h"
#include "tests/support/TestText.h"

#include "app/framework/HtmlWidgetModel.h"
#include "data/center/DataCenterOpt.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>

namespace qk::test {

class PictureDialog : public ::testing::Test
{
protected:
    explicit PictureDialog(const char* pageName) : dialog{u(pageName), nullptr} {}
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        fileServerPath = client.center()->getConfigValue(u("ftpFileServerPath"));
        ASSERT_FALSE(fileServerPath.isEmpty());
    }
    // The pictures of the page that show nothing.
    int broken() const
    {
        return page
            ->js(u("Array.prototype.filter.call(document.images, function (i) { "
                   "return i.naturalWidth === 0; }).length"))
            .toInt();
    }
    // No picture is asked of the file server itself.
    void expectNoServerAddress() const
    {
        for (const QString& address : pictureAddresses(*page)) {
            EXPECT_FALSE(address.startsWith(u("ftp://"))) << address.toStdString();
            EXPECT_FALSE(address.startsWith(fileServerPath)) << address.toStdString();
        }
    }

    FileServer files;
    QuietDialogs quiet;
    OnlineClient client{OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files};
    HtmlWidgetModel dialog;
    std::unique_ptr<PageView> page; // made by the test once the dialog is set up
    QString fileServerPath;
};

} // namespace qk::test
