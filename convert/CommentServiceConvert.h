#pragma once
// The resume comment service's conversions: a recruiter's comment on a
// resume, both ways.

#include "CommentServiceH.h"
#include "convert/ConversionInstance.h"
#include "convert/PartConverters.h"
#include "convert/ResumeRequest.h"

QK_TO_RECORD_INSTANCE(CommentService, convertCommentResumeVoToRecord, CommentResumeRecord, ns5__CommentResumeVo)
QK_TO_REQUEST_INSTANCE(CommentService, convertRecordToCommentResumeVo, CommentResumeRecord, ns5__CommentResumeVo)
