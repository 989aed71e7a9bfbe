#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

#include <QVector>

// Page object of the resume window ("rsmDetail", "rsmPreview"): one resume
// with every section, its media and pictures, the recruiters' evaluations
// and the comments from the net, and a header that offers the actions with
// the user's balance or, for an applicant of one of the user's positions,
// the recruitment step. The opener copies the resume (and for an applicant
// the position and step) in before the page loads. Everything runs on the
// GUI thread; the service calls block the window until answered.
class Obj_RsmShow : public Obj_Base
{
    Q_OBJECT
public:
    Obj_RsmShow();
    ~Obj_RsmShow() override;

    void pageLoaded() override;
    void loadData(int) override;
    void pageShown() override;

    // The header (actions and balance, or the recruitment step), the
    // positions the resume applied to, one evaluation.
    void showStatusBlock();
    void showRecruitPositions();
    void appendEvaluation(const CommentResumeRecord& comment);
    void showComments();

    ResumeRecord resume;
    PositionRecord position;
    QString statusCode;
    int resultFlag = 0;
    unsigned buttonFlags = 0;
    bool bought = false;
    int commentPageNo = 1;
    int commentPageSize = 10;
    int commentTotal = 0;
    int commentTotalPages = 0;
    QVector<ResumeStatusRecord> recruitPositions;

public slots:
    void goToPage(QString p1);
    void ThreadRunEnd() override;

    void playMedia(QString p1);
    void sendEmail();
    void shareRsm();
    void viewResource();
    void deleteResume();
    void showRecruitStatus(QString p1);
    void sendNotice();
    void forwardResume();
    void interviewNotice();
    void onlineChat();
    void printResume();
    void saveEvaluation(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                        QString p9);
    void fristInterview();
    void secondInterview();
    void injob();
    void outInterview();
    void backRecruit();

    void setCandicate();
    bool saveTalentlog();
    void saveFavorites();

protected:
    void threadWork() override;

private:
    void setStep(const QString& code, const QString& reason);
    void sendToPosition(bool interview);
    void chatWithSeeker();
};
