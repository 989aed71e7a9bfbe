// Position manager: what is done to the positions chosen on its first page (state changes, re-release, edit, detail).
#pragma once
#include <QString>

#include <functional>

class Obj_PosMgr;
struct PositionRecord;
struct PositionReadGaps;

// What the position manager's page 0 does to the positions chosen on it
// (rows: the list's row numbers joined by ";"): a change of their state,
// one call for all off the GUI thread, said and the list read again; the
// re-release with its dialog; the editor and the detail of one position,
// fetched whole first. A part of its page object (GUI thread).
class PositionActions
{
public:
    explicit PositionActions(Obj_PosMgr& page) : m_page(page) {}

    void refresh(const QString& rows);
    void pause(const QString& rows);
    // Asks first: ending stops the recruitment.
    void end(const QString& rows);
    void restore(const QString& rows);
    // Asks first.
    void remove(const QString& rows);
    void releaseAgain(const QString& rows);
    void edit(const QString& row);
    void showDetail(const QString& row);

private:
    enum class PositionOp { Refresh, Pause, End, Restore, Delete };
    struct PositionChange;
    static void changePositions(PositionChange& r); // worker
    void bulkOperation(const QString& rows, PositionOp op, const char* success, const char* failure);
    // `forEdit`: nothing but the whole position will do.
    void withWholePosition(const QString& row, std::function<void(const PositionRecord&, const PositionReadGaps&)> then,
                           bool forEdit = false);

    Obj_PosMgr& m_page;
};
