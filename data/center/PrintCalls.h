#pragma once
// The print service's call as the data center uses it.

#include <QString>
#include <QVector>

#include <string>

class PrintCalls
{
public:
    virtual ~PrintCalls() = default;

    // The printable document of the resumes (ids joined with ";"), stored
    // under a new plain name in the temporary downloads folder; its path is
    // appended. True only when a path was appended; `answered` (when
    // given) tells whether the platform answered at all (an answer without
    // a document: none of the resumes may be printed); `unstored` (when
    // given) that a document came and this disk could not keep it.
    virtual bool getPrintDocument(const std::string& resumeIds, QVector<QString>& paths, bool* answered,
                                  bool* unstored = nullptr) = 0;
};
