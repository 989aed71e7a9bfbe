#pragma once
#include "app/framework/ObjMsgType.h"
#include "app/widgets/QDialogEx.h"

#include <QPixmap>
#include <QTimer>
#include <QVector>

class QTextEdit;
class QPushButton;

// One notice of the system message pop-up.
struct SysMsgRecord
{
    int kind = 0; // 1 recommended resumes, 2 resumes to share
    QString text;
    QString extra; // kind 1: the recommendation key
};

// Notice window that slides up where notices stand (the lower right
// corner, see noticePlace), stays ten seconds, held while the pointer rests
// on it, and fades out; "查看" acts on the last notice: kind 1 opens the
// recommended resumes ("systemRec", opened with its key through
// AppContext::openRecommendation), kind 2 asks for the view of shareable
// resumes.
class SysMsgWnd : public QDialogEx
{
    Q_OBJECT
public:
    explicit SysMsgWnd(QWidget* parent);

    void addMessage(const SysMsgRecord& record);

    QVector<SysMsgRecord> messages;
    QTextEdit* textEdit = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* lookButton = nullptr;
    QTimer slideTimer;
    QTimer fadeTimer;
    QTimer stayTimer;
    double opacity = 1.0;
    int stayTicks = 10;
    int slideOffset = 0;
    int restX = 0;
    int restY = 0;
    static bool pointerHeld;

signals:
    void msgClicked(const ObjMessage& message);

public slots:
    void OnMove();
    void OnStay();
    void OnAlp();
    void OnClose();
    void OnLook();

protected:
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Whether the pointer stands on the notice now.
    bool pointerOver() const;
    QPixmap background;
};
