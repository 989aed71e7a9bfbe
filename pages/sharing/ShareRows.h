#pragma once
#include <QString>
#include <QUrl>

#include <string>

class RowNames;
struct PositionRecord;
struct ResumeRecord;

// What the pages of sharing resumes with a friend's positions have in
// common: the position and resume rows of their lists, the friend's
// picture and the position's public page.

// The picture of a friend without one, relative to the page folder.
QString defaultHeadPicture();
// The address a page loads a friend's stored picture from (record text of
// a local path), or the default picture when there is none.
QString headPictureUrl(const std::string& photoPath);

// Opens the position's public page on the platform's web site in the
// desktop's web browser (desktop::publicPositionPage).
void openPublicPosition(const QString& companyId, const QString& positionId);

// One position row (type "pos"): posname, area (the work places' names),
// endDate (its first ten characters). Body of a FormatStr_JsonRecord.
QString positionRow(RowNames& names, const PositionRecord& position);

// How a coded wish without a name in the code table is shown.
enum class UnnamedWish {
    AsKey, // the "kind:code" key itself
    Empty  // nothing
};

// One resume row (type "rsm"): name, sex, age, poswish (the first wish),
// poswishdetail (every wish, each followed by ";"), edu, workyear, area;
// with "id" when index is 0 or more.
QString resumeRow(RowNames& names, const ResumeRecord& resume, int index, UnnamedWish unnamed);

// The selection text of a list whose page sends one item per listed
// resume ("1" chosen): the 0-based indexes of the resumes chosen, in
// order. Item i chooses resume i when it reads as a number from 1 to
// count (a text that is no number reads as 0) and i < count.
QVector<int> chosenByFlags(const QString& selection, int count);

// A share of resumes with friends (DataCenterOpt::shareAccountResumes);
// one the platform refuses is told apart by the day's allowance.
struct FriendShare
{
    QString resumeIds, accountIds, relationId; // in: ids joined by ";"
    int count = 0;                             // in: resumes times friends
    int result = -1;                           // out: 0 shared
    int left = -1;                             // out: the allowance left, when too small
    bool formerFriend = false;                 // out: refused as a receiver is no friend any more
    bool unreached = false;                    // out: the platform was never reached, nothing was asked
};
// Worker thread.
// A share whose answer did not come: it may be done; sharing the same
// again does it once.
QString shareUnansweredText();
void runFriendShare(FriendShare& share);
// Worker thread: whether one of the accounts (ids joined by ";") is no
// longer among the user's friends on the platform (false when the
// platform's list cannot be read).
bool anyFormerFriend(const QString& accountIds);
// The refusal of a share to someone who is no friend any more.
QString formerFriendRefusal();
// Why the share did not go through: a receiver no friend any more, the
// day's allowance, else `failed`.
QString friendShareFailure(const FriendShare& share, const QString& failed);

// Whether the position's closing day (endDate) has passed: it takes no
// more resumes.
bool positionEnded(const PositionRecord& position);
