#include "pages/resumes/PoolResumeEditing.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/resumes/Obj_RsmEdit.h"

void preparePoolResumeEdit(PoolResumeEdit& edit)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (edit.fetch) {
        ResumeRecord fetched;
        if (dc->getResumeDetail(edit.resumeId, QString(), QString(), QString(), {}, fetched) != ResultOk
            || fetched.id.empty()) {
            edit.refusal = QStringLiteral("没有读到这份简历，请稍后再试!");
            return;
        }
        edit.resume = fetched;
    }
    // The save goes into the resume's own entry: a resume no longer in the
    // pool is not brought back by it.
    if (!dc->localPoolEntryOfResume(edit.resumeId, edit.entry)) {
        edit.refusal = QStringLiteral("该简历已从人才库删除,不能编辑!");
        return;
    }
    if (edit.resume.filePath.empty()) {
        edit.refusal = QStringLiteral("无源文件!");
        return;
    }
    if (dc->downloadFile(fromRecordTextToQString(edit.resume.filePath), edit.localFile, TransferResumeFile, nullptr)
        != ResultOk)
        edit.refusal = QStringLiteral("源文件下载失败!");
}

bool execPoolResumeEdit(const PoolResumeEdit& edit)
{
    if (!edit.refusal.isEmpty()) {
        MsgBox::showTip(edit.refusal);
        return false;
    }
    PageDialog<Obj_RsmEdit> dialog;
    auto* editor = dialog.page();
    if (!editor)
        return false;
    Obj_RsmEdit::Inputs handover;
    handover.dialogWidth = dialog.width();
    handover.dialogHeight = dialog.height();
    handover.resume = edit.resume;
    handover.catalogId = qk::toQString(edit.entry.tcId);
    handover.tprId = qk::toQString(edit.entry.id);
    handover.irId = qk::toQString(edit.entry.irId);
    handover.localFilePath = edit.localFile;
    editor->setInputs(handover);
    dialog.execPage();
    return editor->results().saved;
}
