#pragma once
// Where the whole-resume conversion puts the files that arrive with a resume:
// the photo bytes and the certificate pictures. The data center installs the
// real store at start-up; tests install their own.

#include <QString>
#include <string>

class ResumeFileStore
{
public:
    virtual ~ResumeFileStore() = default;
    // Writes the photo as "downloads/head/<name>" below the application folder
    // (replacing an older file) and records name -> path.
    virtual bool savePhoto(const char* bytes, int length, const QString& name) = 0;
    // The path recorded for the name, empty when none.
    virtual QString photoPath(const QString& name) = 0;
    // Queues the background download of a certificate picture from the file
    // server into "downloads/rsm/cert/<file name of serverPath>".
    virtual void queueCertificateDownload(const QString& serverPath) = 0;
};

// The installed store (not owned), or null: without one, photos are not saved
// and certificate pictures are not fetched. Safe to call from any thread.
void setResumeFileStore(ResumeFileStore* store);
ResumeFileStore* resumeFileStore();

// A file name made from a server-supplied id is usable only when it is one
// plain name: not empty, not "." or "..", no "/" or "\" and no NUL.
bool isPlainFileName(const QString& name);
// The file-name part of a server path (after the last "/" or "\"), or empty
// when that part is not a plain file name.
QString serverFileName(const QString& serverPath);

// The steps of the whole-resume conversion that touch files; both take the
// record texts (page-safe) and decode them first.
// Saves the photo under the resume id and returns the path to record:
// the store's path for the id (empty when none or the id is not plain).
std::string storeResumePhoto(const char* bytes, int length, const std::string& resumeIdText);
// Queues the certificate picture when the server path names a plain file.
void queueCertificatePicture(const std::string& localPathText);
