#pragma once

class Obj_RsmShow;
struct AppendixRecord;
struct CommentResumeRecord;

// The resume window's body as its page shows it, through the window's page
// functions (Obj_RsmShow::contract): the person (the contact only once
// bought), the expectations and every section with the names of its codes,
// the evaluations of a bought resume, the comments from the net, the media
// and the pictures. The header and the recruitment step are the window's.
namespace ResumeSections {

// Everything below the header, from the window's resume.
void show(Obj_RsmShow& page);
// One evaluation, signed by its author's name on file.
void appendEvaluation(Obj_RsmShow& page, const CommentResumeRecord& comment);
// The page of the comments from the net the window is at.
void showComments(Obj_RsmShow& page);
// Video and audio appendices: the ones the page numbers and plays.
bool isMedia(const AppendixRecord& appendix);

} // namespace ResumeSections
