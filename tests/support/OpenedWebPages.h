#pragma once
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Records the web addresses the desktop is asked to open, instead of
// starting a browser, while it lives.
class OpenedWebPages : public QObject
{
    Q_OBJECT
public:
    OpenedWebPages() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
    ~OpenedWebPages() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QStringList urls;
public slots:
    void open(const QUrl& url) { urls << url.toString(); }
};
