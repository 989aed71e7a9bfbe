#include "app/framework/LoginWnd.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/widgets/DesktopLooks.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/SmartAsynOpt.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "data/center/DataCenterOpt.h"
#include "ui_LoginWnd.h"

#include <QPainter>
#include <QTimerEvent>

namespace {

// Frame counter of the progress animation, kept across logins.
int g_progressFrame = 0;

constexpr int kFrameSize = 57;
constexpr int kFrames = 5;

// The job record carries the shared state; the window stays its owner.
struct LoginJobParam : AsynOptParam
{
    std::shared_ptr<LoginJobState> state;
};

} // namespace

LoginWnd::LoginWnd(QWidget* parent) : NormalMoveDlg(parent), ui(new Ui_LoginWnd), jobQueue(new SmartAsynOpt)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setTranslucentWhenComposited(this);

    QPalette pal;
    pal.setColor(QPalette::All, QPalette::WindowText, QColor(255, 255, 255));
    ui->label_4->setPalette(pal);
    ui->label_5->setPalette(pal);
    ui->label_7->setPalette(pal);
    ui->checkBox->setPalette(pal);
    QPalette linkPal = pal;
    // Deep navy: readable (at least 4.5:1) on the blue they stand on.
    linkPal.setColor(QPalette::All, QPalette::ButtonText, QColor(10, 25, 60));
    ui->btnRegister->setPalette(linkPal);
    ui->btnForgetPwd->setPalette(linkPal);

    backgroundImage = QStringLiteral(":/img/skin/login_bk_blue.png");

    closeButton = new NormalButton(QStringLiteral(":/img/btn/btn_sys_close.png"), {0, 1, 2}, tr("关闭"));
    connect(closeButton, &QPushButton::clicked, this, &LoginWnd::OnClose);
    connect(ui->btnOnlineLogin, &QPushButton::clicked, this, &LoginWnd::OnlineLogin);
    connect(ui->btnOutlineLogin, &QPushButton::clicked, this, &LoginWnd::OutlineLogin);
    connect(ui->btnRegister, &QPushButton::clicked, this, &LoginWnd::Register);
    connect(ui->btnForgetPwd, &QPushButton::clicked, this, &LoginWnd::ForgetPwd);

    ui->btnRegister->setStyleSheet(QStringLiteral("border:0px"));
    ui->btnForgetPwd->setStyleSheet(QStringLiteral("border:0px"));

    ui->titleLayout->setContentsMargins(0, 4, 3, 0);
    ui->titleLayout->addWidget(closeButton, 0, Qt::AlignRight | Qt::AlignTop);

    progressTimerId = 0;
    showProgress(false);

    DataCenterOpt* dc = DataCenterOpt::instance();
    QString remember;
    dc->getSetting(SettingRememberUser, remember);
    if (remember.trimmed().toInt() == 1) {
        ui->checkBox->setChecked(true);
        QString user;
        QString pwd;
        dc->getSetting(SettingUser, user);
        dc->getSetting(SettingPwd, pwd);
        ui->txtUsername->setText(user);
        ui->txtPwd->setText(pwd);
    }
}

LoginWnd::~LoginWnd()
{
    abandonJob();
    // A login may still talk to the server: the queue goes on on its own and
    // frees itself when its thread ends, instead of being waited for here.
    jobQueue->deleteWhenFinished();
    delete ui;
}

int LoginWnd::progressFrameCount()
{
    return g_progressFrame;
}

bool LoginWnd::isLoginRunning() const
{
    return job != nullptr;
}

void LoginWnd::abandonJob()
{
    if (job) {
        job->abandoned = true;
        job.reset();
    }
}

int LoginWnd::exec()
{
    if (const std::optional<int> answer = Seam::take(this)) {
        loginResult = *answer;
        return QDialog::Rejected;
    }
    return NormalMoveDlg::exec();
}

void LoginWnd::OnlineLogin()
{
    startLogin(LoginModeOnline);
}

void LoginWnd::OutlineLogin()
{
    startLogin(LoginModeOffline);
}

void LoginWnd::startLogin(int mode)
{
    if (job || !jobQueue->isIdle())
        return; // a login is running

    QString message;
    userName = ui->txtUsername->text();
    if (!checkUserName(userName, message)) {
        MsgBox::showTip(message);
        return;
    }
    password = ui->txtPwd->text();
    if (!checkPassword(password, message)) {
        MsgBox::showTip(message);
        return;
    }
    showProgress(true);
    DataCenterOpt::instance()->setLoginMode(mode);

    job = std::make_shared<LoginJobState>();
    job->userName = userName;
    job->password = password;
    auto* param = new LoginJobParam;
    param->job = &LoginWnd::loginJob;
    param->completion = &LoginWnd::loginDone;
    param->owner = this;
    param->state = job;
    jobQueue->post(param);
}

void LoginWnd::loginJob(AsynOptParam* param)
{
    if (!param || !param->owner)
        return;
    LoginJobState& state = *static_cast<LoginJobParam*>(param)->state;
    DataCenterOpt* dc = DataCenterOpt::instance();
    const int rc = dc->login(state.userName, state.password, state.errorText);
    switch (dc->getLoginMode()) {
    case LoginModeOnline: state.result = rc == 0 ? 1 : rc == 4 ? 3 : 2; break;
    case LoginModeOffline: state.result = rc == 0 ? 4 : 5; break;
    default: break;
    }
}

void LoginWnd::loginDone(AsynOptParam* param)
{
    if (!param)
        return;
    std::unique_ptr<LoginJobParam> owned(static_cast<LoginJobParam*>(param));
    const std::shared_ptr<LoginJobState> state = owned->state;
    if (!state || state->abandoned || !owned->owner)
        return; // the window gave the job up
    auto* wnd = static_cast<LoginWnd*>(owned->owner);
    wnd->job.reset();
    wnd->errorText = state->errorText;
    if (state->result >= 0)
        wnd->loginResult = state->result;

    wnd->showProgress(false);
    switch (wnd->loginResult) {
    case 0: wnd->close(); break;
    case 1:
    case 4:
        wnd->close();
        wnd->saveRememberedLogin();
        break;
    case 2:
    case 5: MsgBox::showError(wnd->errorText); break;
    case 3:
        if (MsgBox::askYesNo(tr("   账号未激活!\n是否重新发送激活邮件?")) == MsgBtnYes) {
            const int sent = DataCenterOpt::instance()->sendActivateEmail();
            if (sent == 0)
                MsgBox::showSuccess(QStringLiteral("激活邮件已发送，请前往注册邮箱激活此账号。"));
            else if (sent == ResultUnanswered)
                MsgBox::showTip(QStringLiteral("平台没有应答，不知道是否已发送激活邮件；请稍后查看注册邮箱，"
                                               "没有收到再发送一次。"));
            else
                MsgBox::showTip(QStringLiteral("激活邮件发送失败，请稍后重试。"));
        }
        break;
    default: break;
    }
}

void LoginWnd::saveRememberedLogin()
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (ui->checkBox->isChecked()) {
        dc->setSetting(SettingRememberUser, QStringLiteral("1"));
        dc->setSetting(SettingUser, userName);
        dc->setSetting(SettingPwd, password);
    } else {
        dc->setSetting(SettingRememberUser, QStringLiteral("0"));
    }
}

void LoginWnd::showProgress(bool busy)
{
    QWidget* inputs[] = {ui->btnOutlineLogin, ui->label_5,     ui->label_4,     ui->txtPwd,
                         ui->btnOnlineLogin,  ui->checkBox,    ui->label_11,    ui->txtUsername,
                         ui->label_12,        ui->btnRegister, ui->btnForgetPwd};
    for (QWidget* w : inputs)
        w->setVisible(!busy);
    ui->label_6->setVisible(busy);
    ui->label_7->setVisible(busy);
    if (busy) {
        if (progressTimerId == 0)
            progressTimerId = startTimer(200);
    } else if (progressTimerId != 0) {
        killTimer(progressTimerId);
        progressTimerId = 0;
    }
}

void LoginWnd::timerEvent(QTimerEvent* e)
{
    if (progressTimerId == 0 || e->timerId() != progressTimerId)
        return;
    const QPixmap strip(QStringLiteral(":/img/logining.png"));
    ui->label_6->setPixmap(strip.copy(kFrameSize * (g_progressFrame % kFrames), 0, kFrameSize, kFrameSize));
    ++g_progressFrame;
}

void LoginWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(QRect(3, 3, width() - 6, height() - 6), QPixmap(backgroundImage));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QColor(0, 0, 0, 80 - 26 * i));
        p.drawRect(QRect(3 - i, 3 - i, width() - 6 + 2 * i, height() - 6 + 2 * i));
    }
}

void LoginWnd::OnClose()
{
    abandonJob();
    showProgress(false);
    loginResult = 0;
    close();
}

void LoginWnd::Register()
{
    HtmlWidgetModel dlg(QStringLiteral("register"), nullptr);
    if (Obj_Base* obj = dlg.pageObject())
        connect(obj, &Obj_Base::ObjMsg, this, &LoginWnd::ObjMsg);
    dlg.execPage();
}

void LoginWnd::ForgetPwd()
{
    // Frameless: the page has its title bar and close button.
    HtmlWidgetModel dlg(QStringLiteral("getpwd"), nullptr);
    dlg.execPage();
}

void LoginWnd::ObjMsg(const ObjMessage& message)
{
    // The registration page sends the account it registered.
    if (const RegisteredAccount* account = message.data<RegisteredAccount>()) {
        ui->txtUsername->setText(account->userName);
        ui->txtPwd->setText(account->password);
    }
}
