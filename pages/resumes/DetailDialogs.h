#pragma once
#include <QString>

class HtmlWidgetModelEx;
struct PositionRecord;
struct PositionReadGaps;
struct ResumeRecord;

// The dialogs that several page areas open: image preview, resume detail
// and position information, each opened by its page class and handed its
// data. GUI thread only.

// Modal preview of a picture, the page sized to fit it within 320x240 and
// 950x640; a file that is no picture shows "图片不存在!" instead.
void previewImage(const QString& path);
// The one modeless resume window: a second call replaces the first.
void showResumeDetail(const ResumeRecord& resume);
HtmlWidgetModelEx* resumeDetailWindow();
// Modal resume detail; with a position, returns the page's decision.
void execResumeDetail(const ResumeRecord& resume);
int execPositionResumeDetail(const ResumeRecord& resume, const PositionRecord& position, const QString& context);
// Modal position information with the logged-in user's company.
void showPositionInfo(const PositionRecord& position);
// The position as read, with what of it the platform did not give.
void showPositionInfo(const PositionRecord& position, const PositionReadGaps& gaps);

// Installs the system-message window's opener of a recommendation notice
// (AppContext::openRecommendation); main calls it once.
void installRecommendationOpener();
