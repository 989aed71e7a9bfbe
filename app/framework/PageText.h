#pragma once
#include <QString>
#include <QStringList>

#include <string>

// Small text functions that page objects share: page texts of record
// values, compound values ("a-b", "a:b", "a;b;c") and file locations.
QString toGenderText(const QString& code);
void toDateRangeText(QString& out, const QString& from, const QString& to);
void joinRange(QString& out, const QString& a, const QString& b);
void joinRangeStd(std::string& out, const std::string& a, const std::string& b);
void joinPair(QString& out, const QString& a, const QString& b);
void splitRange(const QString& text, QString& a, QString& b);
void splitPair(const QString& text, QString& a, QString& b);
void splitPairStd(const QString& text, std::string& a, std::string& b);
void joinList(QString& out, const QStringList& items);
void joinListStd(std::string& out, const QStringList& items);
QString toPageText(const QString& kind, const QString& text);
QString yearsUntilNow(const QString& date);
// Interview times as every page shows them, "yyyy-MM-dd HH:mm": the platform
// keeps them as typed ("2026-12-21 9:30") or with seconds ("2024-03-27
// 11:00:00"), alone or inside a history line. Every date with a time in
// `text` is rewritten; the rest stays as it is.
QString interviewTimeText(const QString& text);
QString toFileServerPath(const QString& relative);
QString mapServerPathToLocal(const QString& serverPath);
QString toLocalFileUrl(const QString& localPath);
QString fetchServerFileUrl(const QString& serverPath);
QString uploadToFileServer(const QString& localPath);
