#pragma once
#include <QString>

class Obj_Base;
struct CompanyRecord;
struct PositionRecord;
struct ResumeRecord;

// What the framework's shared dialogs hand to the page objects that show
// them: the image preview ("imagePreview"), the resume detail ("rsmDetail"),
// the position information ("posInfo") and the recommended resumes of the
// system message pop-up ("systemRec"). Those page classes live in the pages
// layer, which implements this; main installs it with setDialogPageFields
// (DetailDialogs.h) before the first window. Without one the dialogs open
// with nothing handed over. `page` is the dialog's page object as the
// factory built it (the fallback object while its class is not built),
// never null. Called on the GUI thread, before the dialog runs.
class DialogPageFields
{
public:
    virtual ~DialogPageFields() = default;

    // "imagePreview": the page size that fits the picture, and its path.
    virtual void setPreview(Obj_Base* page, int width, int height, const QString& path) = 0;
    // "rsmDetail": the resume to show.
    virtual void setResume(Obj_Base* page, const ResumeRecord& resume) = 0;
    // "rsmDetail" opened for a position's applicant: the position and the
    // text that tells the page where it was opened from.
    virtual void setPosition(Obj_Base* page, const PositionRecord& position, const QString& context) = 0;
    // "rsmDetail" after such a run: what the user decided (0 nothing).
    virtual int detailResult(Obj_Base* page) = 0;
    // "posInfo": the position and the logged-in user's company (null when
    // nobody is logged in).
    virtual void setPositionInfo(Obj_Base* page, const PositionRecord& position, const CompanyRecord* company) = 0;
    // "systemRec": the recommendation key of the notice.
    virtual void setRecommendKey(Obj_Base* page, const QString& key) = 0;
};
