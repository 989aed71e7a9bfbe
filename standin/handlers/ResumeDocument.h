#pragma once
// One resume as the platform shows it to a viewer, whatever its origin
// (imported, typed, synchronised or seeded): the row's headline and
// summary, the coded profile the seed keeps, then the whole stored resume
// where there is one, with the contact details as the resume rule lets the
// viewer see them. The resume's window (the search service's read of one
// resume) and its print both read it here, so a print holds what the
// window shows.

#include <QString>

#include "standin/HandlerSupport.h"
#include "standin/VoXml.h"
#include "standin/handlers/StoredResume.h"

namespace qk::standin {

/// The resume of a row that starts with resumeRowColumns(), made in the
/// service's own classes. `whole`: every part of a stored resume, else only
/// what a list row shows of it. `visible` (optional) says whether the
/// viewer sees the contact details.
template <class Vo, class JobSeeker, class Education, class Work, class Row>
Vo* resumeDocument(struct soap* soap, XmlStore& store, const Row& q, const QString& viewer,
                   Vo* (*make)(struct soap*, int), JobSeeker* (*makeJobSeeker)(struct soap*, int),
                   Education* (*makeEducation)(struct soap*, int), Work* (*makeWork)(struct soap*, int), bool whole,
                   bool* visible = nullptr)
{
    const QString id = q.value(0).toString();
    const bool shown = seesResumeContacts(viewer, id);
    Vo* vo = fillResumeRow(soap, make(soap, -1), makeJobSeeker(soap, -1), q);
    // The row's contact goes before anything is added: the stored resume
    // then brings only what the viewer may see.
    if (!shown)
        hideContacts(vo);
    // The row's summary, then the coded profile (the highest education and
    // the latest job, as the lists' rows show them); a stored whole resume
    // then takes over.
    addRowSummary(soap, vo, q, makeEducation, makeWork);
    addResumeProfile(soap, vo, makeEducation, makeWork);
    addStoredResume(store, vo, storedResumeXml(id), shown, make, !whole);
    if (visible)
        *visible = shown;
    return vo;
}

} // namespace qk::standin
