#pragma once
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

#include <QVector>

// Page object of the resume window ("rsmDetail", "rsmPreview"): one resume
// with every section, its media and pictures, the recruiters' evaluations
// and the comments from the net, and a header that offers the actions with
// the user's balance or, for an applicant of one of the user's positions,
// the recruitment step. The opener copies the resume (and for an applicant
// the position and step) in before the page loads; the page's load fetches
// it, and every action that calls the platform runs as a page action. The
// body below the header is filled by ResumeSections, the recruitment steps'
// platform work and refusals are RecruitSteps'; both speak to the page
// through this contract.
class Obj_RsmShow : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"rsmDetail", "rsmPreview"}, "resumeDetail", {"rsmDetail.html"}) {}
        const PageFunction isShowBought{this, "isShowBought"};
        const PageFunction setFirstBlock{this, "setFirstBlock"};
        const PageFunction showApplicantResumeDiv{this, "showApplicantResumeDiv"};
        const PageFunction showCandidateDiv{this, "showCandidateDiv"};
        const PageFunction showFristInterviewDiv{this, "showFristInterviewDiv"};
        const PageFunction showSecondInterviewDiv{this, "showSecondInterviewDiv"};
        const PageFunction showInjobDiv{this, "showInjobDiv"};
        const PageFunction showOutInterviewDiv{this, "showOutInterviewDiv"};
        const PageFunction clearRecruitPosition{this, "clearRecruitPosition"};
        const PageFunction setRecruitPosition{this, "setRecruitPosition"};
        const PageFunction setBtnStyle{this, "setBtnStyle"};
        const PageFunction setBasicInfo1{this, "setBasicInfo1"};
        const PageFunction setBasicInfo2{this, "setBasicInfo2"};
        const PageFunction expectIntent{this, "expectIntent"};
        const PageFunction setSelfEvlation{this, "setSelfEvlation"};
        const PageFunction setWorklongExperience{this, "setWorklongExperience"};
        const PageFunction setProjectExperience{this, "setProjectExperience"};
        const PageFunction setEducationExperience{this, "setEducationExperience"};
        const PageFunction setTrainingExperience{this, "setTrainingExperience"};
        const PageFunction setLanguageAbility{this, "setLanguageAbility"};
        const PageFunction setItTechnology{this, "setItTechnology"};
        const PageFunction setLicsence{this, "setLicsence"};
        const PageFunction setOther{this, "setOther"};
        const PageFunction setHistoryRecord{this, "setHistoryRecord"};
        const PageFunction showEvaluation{this, "showEvaluation"};
        const PageFunction setEvaluation{this, "setEvaluation"};
        const PageFunction setCommentRecordData{this, "setCommentRecordData"};
        const PageFunction setMedia{this, "setMedia"};
        const PageFunction setMediaEnd{this, "setMediaEnd"};
        const PageFunction setPictureResume{this, "setPictureResume"};
        const PageFunction setTopComment{this, "setTopComment"};
        // "1": the resume can be shared (it is in the user's talent pool).
        const PageFunction showShare{this, "showShare"};
        const PageFunction showEdit{this, "showEdit"};
        // An evaluation was saved: the form starts again empty.
        const PageFunction clearEvaluation{this, "clearEvaluation"};
    };
    static const Contract contract;

    Obj_RsmShow();

    void pageLoaded() override;
    void loadData(int) override;
    void pageShown() override;
    // The resume saved from an editor elsewhere is shown as saved.
    bool notify(int kind, void* arg) override;
    // An evaluation typed and not saved is dropped only when the recruiter
    // says so.
    bool mayClose() override;

    // The header (actions and balance, or the recruitment step), the
    // positions the resume applied to, one evaluation.
    void showStatusBlock();
    void showRecruitPositions();
    // Fetches the positions the resume applied to again, then shows them.
    void refreshRecruitPositions();
    void appendEvaluation(const CommentResumeRecord& comment);
    void showComments();

    ResumeRecord resume;
    PositionRecord position;
    QString statusCode;
    int resultFlag = 0;
    unsigned buttonFlags = 0;
    bool bought = false;
    bool shareable = false; // in the user's talent pool: a share can take it
    double credits = 0;     // the balance the header shows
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
    // The resume of the user's pool beside its source file, in the editor;
    // the window shows what was saved.
    void editResume();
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
    void saveTalentlog();
    void saveFavorites();

private:
    // Fetches the resume and what the header shows, then fills the page.
    void fetch();
    void setStep(const QString& code, const QString& reason);
    void stepTaken(const QString& code);
    void sendToPosition(bool interview);
    void chatWithSeeker();
    // Saves the resume into a talent-pool catalogue (its questions first);
    // chatAfter: the chat opens once it is saved.
    void saveToPool(bool priceConfirmed, bool chatAfter);

    bool m_pageReady = false;  // the page has loaded once
    bool m_fetched = false;    // the resume has come from the platform
    bool m_tellBought = false; // a pool save ran: the next read tells the lists when bought
};
