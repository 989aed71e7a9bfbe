// Position manager: the background fetches of positions and resumes from the bound outside job sites.
#pragma once
#include <QString>

class Obj_PosMgr;

// The position manager's fetches from the outside job sites the user has
// bound: their positions, the resumes of every released position or of the
// position shown. Each runs in the page's background, one at a time in the
// order asked, with the sites' cookies copied when it starts; the tray
// pop-up says that it started and what came, and the list is read again.
// A fetch of a kind is asked only once until it ends (the page's fetching
// flags). A part of its page object (GUI thread).
class PositionSiteFetches
{
public:
    explicit PositionSiteFetches(Obj_PosMgr& page) : m_page(page) {}

    void fetchPositions();
    void fetchResumes();
    void fetchPositionResumes();

private:
    // A fetch from the outside sites (kinds 1 positions, 2 resumes, 3 the
    // resumes of one position).
    struct WebJob;
    static void runWebJob(WebJob& job);
    void webJobDone(const WebJob& job);
    bool siteBound();
    void postWebJob(int kind, const QString& positionId);

    Obj_PosMgr& m_page;
};
