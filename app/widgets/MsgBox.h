#pragma once
#include "app/widgets/ModalSeam.h"
#include "app/widgets/NormalMoveDlg.h"

#include <QList>
#include <QStringList>

class QHBoxLayout;
class QLabel;
class NormalButton;
class NormalButtonEx;

enum MsgBoxIcon {
    MsgIconNormal = 0,
    MsgIconWarning = 1,
    MsgIconError = 2,
    MsgIconQuestion = 3,
    MsgIconExit = 4,
    MsgIconSuccess = 5
};

enum MsgBoxButton { MsgBtnYes = 1, MsgBtnNo = 2, MsgBtnOk = 4, MsgBtnCancel = 8 };

// What a shown (or seam-answered) message box looked like and how it ended.
struct MsgBoxRecord
{
    QString title;
    QString text;
    int icon = -1;           // -1 for the choice box with its success picture
    int buttons = 0;         // flags of the standard box
    QStringList buttonTexts; // the buttons left to right
    int result = 0;
    bool plain = false; // the message shown as plain text
};

// The one modal message box of the client: frameless, painted from pictures,
// an icon, a message and a row of picture buttons.
class MsgBox : public NormalMoveDlg
{
    Q_OBJECT
public:
    // Messages are plain text: a name or a site's answer in one shows as
    // written and never formats the box. Record text (page-safe) is decoded
    // by the caller first (plainText()).
    MsgBox(const QString& title, const QString& text, int icon, int buttons, QWidget* parent = nullptr,
           Qt::TextFormat format = Qt::PlainText);
    // The choice box: the success picture, or the icon given (a question).
    MsgBox(const QString& title, const QString& text, const QStringList& buttonTexts, int icon = -1);

    int result() const { return m_result; }
    int exec() override;

    static int showTip(const QString& text, Qt::TextFormat format = Qt::PlainText);
    static int showSuccess(const QString& text);
    static int showWarning(const QString& text);
    static int showError(const QString& text);
    static int askYesNo(const QString& text, Qt::TextFormat format = Qt::PlainText);
    static int askExit(const QString& text);
    static int askChoice(const QString& text, const QStringList& buttonTexts, int icon = -1);

    // Test seam: answers queued for the next boxes, and the boxes shown.
    using Seam = ModalSeam<MsgBox>;
    static void queueAnswer(int result) { Seam::queueAnswer(result); }
    static void queueAction(Seam::Action action) { Seam::queueAction(std::move(action)); }
    static QList<MsgBoxRecord> shownBoxes();
    static void clearShownBoxes();

    // For tests and the seam.
    NormalButton* closeButton() const { return m_closeBtn; }
    QList<NormalButtonEx*> buttons() const { return m_buttons; }
    QLabel* iconLabel() const { return m_iconLabel; }
    QLabel* textLabel() const { return m_textLabel; }
    QLabel* titleLabel() const { return m_titleLabel; }

protected:
    void paintEvent(QPaintEvent* e) override;

private slots:
    void OnClose();
    void OnYes();
    void OnNo();
    void OnSure();
    void OnCancle();
    void OnClick(int iClickIndex);

private:
    void buildFrame(const QString& title, const QString& text, const QString& iconPath, bool wrap,
                    Qt::TextFormat format = Qt::PlainText);
    void finishLayout();
    void finish(int result);

    QString m_titleBk = QStringLiteral(":/img/NormalTitleBk.png");
    QString m_bodyBk = QStringLiteral(":/img/NormalBodyBk.png");
    int m_result = 0;

    MsgBoxRecord m_record;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    NormalButton* m_closeBtn = nullptr;
    QList<NormalButtonEx*> m_buttons;
    QHBoxLayout* m_titleRow = nullptr;
    QHBoxLayout* m_bodyRow = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
};
