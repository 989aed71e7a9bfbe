// The resume pages' screens under a virtual X server with the stand-in's
// seed data: the favourites, the resume window of a whole resume, and the
// editor beside its source document. Each is painted, not blank, and kept as a picture
// under the build tree (tests/screenshots/*.png).
#include "tests/pages/PageHarness.h"

#include "pages/resumes/DetailDialogs.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/Obj_RsmEdit.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qk::test;

TEST(ResumeScreens, TheResumeWindowAndTheEditorArePainted)
{
    QuietDialogs quiet;
    FileServer files;
    ASSERT_TRUE(files.ok());
    OnlineClient client(OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files);
    ASSERT_TRUE(client.ok()) << client.error().toStdString();

    {
        PageView favourites(u("favouriteRsm"), QSize(930, 490));
        ASSERT_TRUE(favourites.waitLoaded());
        ASSERT_TRUE(favourites.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
        ASSERT_TRUE(favourites.waitIdle());
        keep(favourites.widget(), "favourites");
    }

    ResumeRecord zhaoMin;
    zhaoMin.id = "r5000000-0000-4000-8000-000000000001";
    showResumeDetail(zhaoMin);
    ASSERT_NE(nullptr, resumeDetailWindow());
    {
        PageView page(resumeDetailWindow()->widget());
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#pictures img').length == 2 && "
                                   "document.getElementById('photo').naturalWidth > 0")));
        keep(resumeDetailWindow(), "resume_detail");
        // Further down: the certificates, the additional information and the media.
        ASSERT_TRUE(page.js(u("document.getElementById('certSec').scrollIntoView(); true")).toBool());
        keep(resumeDetailWindow(), "resume_detail_others");
    }
    resumeDetailWindow()->OnClose();

    QTemporaryDir docs;
    const QString source = docs.filePath(u("赵敏.html"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(u("<html><head><meta charset='utf-8'></head><body><h1>赵敏</h1><p>C++ 开发工程师，六年经验。</p>"
                 "<h2>工作经历</h2><p>2018 年至今 甲科技 研发部</p></body></html>")
                   .toUtf8());
    file.close();
    Obj_RsmEdit::Inputs data;
    ASSERT_EQ(
        0, client.center()->getResumeDetail(u(zhaoMin.id.c_str()), QString(), QString(), QString(), {}, data.resume));
    data.dialogWidth = 1100;
    data.dialogHeight = 640;
    data.localFilePath = source;
    HtmlWidgetModel dialog(u("rsmEditPreview"), nullptr);
    auto* editor = qobject_cast<Obj_RsmEdit*>(dialog.pageObject());
    ASSERT_NE(nullptr, editor);
    editor->setInputs(data);
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        {
            PageView page(dlg->widget());
            if (page.waitLoaded() && page.waitFor(u("document.getElementById('sourceName').textContent == '赵敏.html'"))
                && page.waitFor(u("document.querySelectorAll('#sec-work .entry').length == 2")))
                keep(dlg, "resume_editor");
            else
                ADD_FAILURE() << "the editor did not fill";
        }
        dlg->OnClose();
    });
    dialog.execPage();
}
