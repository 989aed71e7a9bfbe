#pragma once
#include <QString>

// What needs the platform is refused offline before anything else (no
// dialog, no question): "离线模式下无法<action>!". True when refused.
bool refusedOffline(const QString& action);

// True when the client works offline (what is shown is the local copy).
bool workingOffline();

// What a recruiter is told of a change written here that the platform has
// not taken yet (ResultKeptLocally, ResultKeptOffline): "<action>已保存在本机…";
// empty for any other result.
QString keptHereNotice(int result, const QString& action);
// Shows that notice; true when there was one to show.
bool toldKeptHere(int result, const QString& action);

// What a recruiter is told of a change the local store could not take
// (ResultLocalStoreFailed), with the cause `why` (DataCenterOpt::
// localStoreFailure() on the thread that wrote): "<action>失败:<why>…";
// empty for any other result.
QString localFailureNotice(int result, const QString& action, const QString& why);

// What a list that the platform keeps says instead of its rows when its
// read failed, on the thread that read it: the platform's refusal in its
// own words, an answer that did not come, or the cause met ("未能读取
// <what>…"); never that there is none.
QString listNotReadNote(const QString& what);
// Why the platform refused the calling thread's last call, in its own
// words ("平台拒绝了：…"), for the message after "<action>失败"; empty when
// the last call was not refused (it failed otherwise, or did not fail).
QString platformRefusalReason();
