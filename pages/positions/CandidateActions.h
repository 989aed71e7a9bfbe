// Position manager: what is done to the resumes chosen in a position's lists (stages, candidates, removals, saves).
#pragma once
#include <QString>

#include <functional>

class Obj_PosMgr;

// What the position manager's resume lists (applicants, recommended
// resumes, candidates) ask of the platform for the resumes chosen on them
// (rows: the list's row numbers joined by ";"): a recruitment stage, the
// step to candidate or back, a removal from the position, a save into a
// favourites or talent-pool catalogue. Each runs off the GUI thread, says
// what happened and shows the list that holds the result. A part of its
// page object (GUI thread).
class CandidateActions
{
public:
    explicit CandidateActions(Obj_PosMgr& page) : m_page(page) {}

    void firstInterview(const QString& rows);
    void secondInterview(const QString& rows);
    // Asks first.
    void enterJob(const QString& rows);
    // Asks the reason first.
    void eliminate(const QString& rows);
    void makeCandidates(const QString& rows);
    void stepBack(const QString& rows);
    // Applicants or candidates, by the page shown; asks first.
    void remove(const QString& rows);
    // Recommended resumes; asks first.
    void removePushed(const QString& rows);
    // Ask for the catalogue first.
    void saveToPool(const QString& rows);
    void saveToFavourites(const QString& rows);

private:
    enum class CandidateOp {
        Stage,
        Candidate,
        Back,
        DeleteApplicant,
        DeleteCandidate,
        DeletePushed,
        SaveToFavourites,
        SaveToPool
    };
    struct CandidateChange;
    static void changeCandidates(CandidateChange& r); // worker
    bool startCandidateChange(CandidateChange change, std::function<void(CandidateChange&, const QString&)> done);
    void setStage(const QString& rows, const QString& code, const QString& reason, const char* button, int stage);
    void askToSeeStatus(const QString& text, const QString& status);
    void saveChosen(const QString& rows, bool favourites);

    Obj_PosMgr& m_page;
};
