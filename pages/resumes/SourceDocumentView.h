#pragma once
#include <QStringList>
#include <QWebView>

class QNetworkAccessManager;

// Shows a resume's source document (a Word file, a web archive or a web
// page converted to HTML): someone else's file, so it is shown as a still
// picture of itself. No script runs, no plugin loads, no link or form is
// followed, no window opens, and the view loads nothing but the document
// (pictures folded into it as data URLs still show); no page object is
// ever exposed to it. GUI thread only.
class SourceDocumentView : public QWebView
{
    Q_OBJECT
public:
    explicit SourceDocumentView(QWidget* parent = nullptr);

    // Shows the local file (nothing when it does not exist); false then.
    bool showDocument(const QString& path);
    QString documentPath() const { return m_path; }

    // The addresses the document asked for and did not get, in order.
    QStringList refusedUrls() const;

private:
    QString m_path;
};
