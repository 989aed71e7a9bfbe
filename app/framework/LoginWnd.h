#pragma once
#include "app/framework/ObjMsgType.h"
#include "app/widgets/ModalSeam.h"
#include "app/widgets/NormalMoveDlg.h"

#include <QString>
#include <memory>

class NormalButton;
class SmartAsynOpt;
struct AsynOptParam;
class Ui_LoginWnd;

// What a login job reads and writes. Shared between the window and the job
// so that a job abandoned with the window never touches the window.
struct LoginJobState
{
    QString userName;
    QString password;
    QString errorText;
    int result = -1;        // -1: the job left the result alone
    bool abandoned = false; // written and read on the GUI thread only
};

// The first window: user name and password, online or offline login.
class LoginWnd : public NormalMoveDlg
{
    Q_OBJECT
public:
    explicit LoginWnd(QWidget* parent = nullptr);
    ~LoginWnd() override;

    int loginResult = 0;

    void showProgress(bool busy);
    void saveRememberedLogin();
    static void loginJob(AsynOptParam* param);
    static void loginDone(AsynOptParam* param);

    int exec() override;

    // Test seam: queueAnswer(r) ends the next login window at once with
    // loginResult r; queueAction runs a function on the shown window.
    using Seam = ModalSeam<LoginWnd>;

    Ui_LoginWnd* form() const { return ui; }
    NormalButton* closeBtn() const { return closeButton; }
    bool isLoginRunning() const;
    QString lastError() const { return errorText; }
    static int progressFrameCount();

public slots:
    void ObjMsg(const ObjMessage& message);

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private slots:
    void OnClose();
    void OnlineLogin();
    void OutlineLogin();
    void Register();
    void ForgetPwd();

private:
    void startLogin(int mode);
    void abandonJob();

    Ui_LoginWnd* ui = nullptr;
    QString backgroundImage;
    NormalButton* closeButton = nullptr;
    SmartAsynOpt* jobQueue = nullptr;
    QString errorText;
    QString userName;
    QString password;
    int progressTimerId = 0;
    std::shared_ptr<LoginJobState> job; // the running job, if any
};
