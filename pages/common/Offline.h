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
