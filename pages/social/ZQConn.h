#pragma once
#include "app/framework/ObjMsgType.h"

#include <QDialog>
#include <QSize>

class QWebView;

// The hidden dialog that hosts the chat page. The page's own client speaks
// to the chat server; this side only tells it where the server is and logs
// it in and out. The page stays loaded for the whole run, shown or not.
class ZQConn : public QDialog
{
    Q_OBJECT
public:
    ZQConn(const QString& viewKey, int width, int height, QObject* pageObject);
    ~ZQConn() override;

    bool isLoggedIn() const { return loggedIn; }

    QSize pageSize;
    QWebView* view = nullptr;
    QObject* pageObject = nullptr;

public slots:
    void populateJavaScriptWindowObject();
    void LoadFinished(bool bSucc);
    void ObjMsg(const ObjMessage& message);
    void OnClose();
    void OnMin();
    void OnLogin();
    void OnLogout();
    // Ends the chat session at once (the program quits); once. Its request
    // to the server waits for an answer at most endSessionWaitMs.
    void endSession();

public:
    static int endSessionWaitMs;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void centre();
    bool loggedIn = false;
    bool sessionEnded = false;
};
