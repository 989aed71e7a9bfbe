#pragma once
#include <QString>

// Kinds of saveFile: the folder a received file goes to. Other values
// write nothing.
enum SavedFileKind : int {
    SavedResumePhoto = 1,  // "downloads/head/<name>"
    SavedHeadPicture = 2,  // "downloads/head/<name>"
    SavedTempFile = 3,     // "downloads/temp/<name>"
    SavedPrintDocument = 4 // "downloads/temp/<name>.PDF"
};

// The local file store as the service call layer sees it: files that arrive
// as bytes in answers are written into it and looked up by name, and files a
// request carries are read from it. LocalFileOpt is the one the program
// uses. Thread-safe.
class CallFileStore
{
public:
    virtual ~CallFileStore() = default;

    // A whole file in a new zero-terminated buffer of size + 1 bytes (free
    // with delete[]). False when it cannot be opened (outputs untouched) or
    // reads short (buffer null).
    virtual bool readFile(const QString& path, char*& buffer, int& size) = 0;
    // Full path last recorded for the name, "" when none.
    virtual QString getFilePath(const QString& name) = 0;
    // Writes the bytes under a plain file name into the folder of the kind;
    // false when nothing was written.
    virtual bool saveFile(const char* data, int length, const QString& name, SavedFileKind kind) = 0;
};
