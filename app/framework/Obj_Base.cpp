#include "app/framework/Obj_Base.h"

#include "app/framework/AppContext.h"
#include "app/framework/CodeLists.h"
#include "app/framework/FileActions.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/GuiThreadCalls.h"

#include <QDebug>
#include <QTimer>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace {
QString callText(const QString& function, const QStringList& args)
{
    FormatStr_Cmd cmd(function, nullptr);
    cmd.args = args;
    cmd.format();
    return cmd.text;
}
} // namespace

QString Obj_Base::lastImportFilePath = QStringLiteral("/");

Obj_Base::Obj_Base(const QString& name_, QObject* parent) : Obj_Base(*new PageContract(name_), parent)
{
    m_ownContract.reset(const_cast<PageContract*>(m_contract));
}

Obj_Base::Obj_Base(const PageContract& contract, QObject* parent)
    : QThread(parent), name(contract.scriptName), m_loads(*this), m_actions(*this), m_contract(&contract)
{
    // Messages reach the hub from worker threads too, queued.
    static const int messageType = qRegisterMetaType<ObjMessage>();
    Q_UNUSED(messageType);
    lastImportFilePath = QStringLiteral("/");
    if (QWidget* hub = AppContext::instance().hub()) {
        connect(this, SIGNAL(ObjMsg(ObjMessage)), hub, SLOT(ObjMsgToW(ObjMessage)));
        connect(this, SIGNAL(socialAction(quint32, QStringList)), hub, SIGNAL(socialAction(quint32, QStringList)));
    }
    connect(
        this, &Obj_Base::ThreadEnd, this, [this] { m_loads.threadEnded(); }, Qt::AutoConnection);
}

Obj_Base::~Obj_Base()
{
    stopWorker();
}

void Obj_Base::pageHidden()
{
    qDebug().noquote() << "\"" + name + "\" hide";
}

QWebFrame* Obj_Base::curFrame() const
{
    QWebView* view = curWebView();
    return view ? view->page()->mainFrame() : nullptr;
}

void Obj_Base::evaluateScript(const QString& script)
{
    QWebFrame* frame = curFrame();
    // A page still loading has not defined its functions: the call waits
    // for the load, so what it shows is not lost. Later calls wait behind
    // it, so they keep their order.
    if (frame && (hasHeldScripts(frame) || PageScripts::stillLoading(frame))) {
        if (!hasHeldScripts(frame)) {
            // Whichever host loads it: the page dialogs, the chat's own.
            auto watch = std::make_shared<QMetaObject::Connection>();
            *watch = connect(frame, &QWebFrame::loadFinished, this, [this, frame, watch](bool ok) {
                disconnect(*watch);
                qk::PageInCharge inCharge(this);
                frameLoaded(frame, ok);
            });
            // Asked from inside the load's end, the call would wait for a
            // signal already on its way out: the page is looked at again.
            QTimer::singleShot(0, this, [this, frame = QPointer<QWebFrame>(frame)] { releaseWhenLoaded(frame); });
        }
        m_heldScripts.append(HeldScript{frame, script});
        return;
    }
    PageScripts::evaluate(frame, script);
}

void Obj_Base::releaseWhenLoaded(QWebFrame* frame)
{
    if (!frame || !hasHeldScripts(frame))
        return;
    if (PageScripts::stillLoading(frame)) {
        QTimer::singleShot(50, this, [this, frame = QPointer<QWebFrame>(frame)] { releaseWhenLoaded(frame); });
        return;
    }
    qk::PageInCharge inCharge(this);
    frameLoaded(frame, true);
}

bool Obj_Base::hasHeldScripts(QWebFrame* frame) const
{
    for (const HeldScript& held : m_heldScripts)
        if (held.frame == frame)
            return true;
    return false;
}

void Obj_Base::frameLoaded(QWebFrame* frame, bool ok)
{
    QStringList scripts;
    for (int i = 0; i < m_heldScripts.size();) {
        const HeldScript& held = m_heldScripts.at(i);
        if (held.frame.isNull() || held.frame == frame) {
            if (held.frame == frame)
                scripts << held.script;
            m_heldScripts.removeAt(i);
        } else {
            ++i;
        }
    }
    if (!ok)
        return;
    for (const QString& script : scripts)
        PageScripts::evaluate(frame, script);
}

void Obj_Base::checkDeclared(const QString& function)
{
    if (!m_contract->find(function, curTag))
        PageScripts::scriptError(
            QStringLiteral("\"%1\" calls %2, not declared for its page %3").arg(name, function).arg(curTag));
}

void Obj_Base::callPage(const PageFunction& function, const QStringList& args)
{
    if (!curFrame())
        return;
    checkDeclared(function.name);
    evaluateScript(pageCallText(function, args));
}

void Obj_Base::callPageNamed(const QString& function, const QStringList& args)
{
    if (!curFrame())
        return;
    checkDeclared(function);
    evaluateScript(callText(function, args));
}

QString Obj_Base::pageCallText(const PageFunction& function, const QStringList& args)
{
    return callText(function.name, args);
}

QString Obj_Base::getElementValue(const QString& id) const
{
    QWebFrame* frame = curFrame();
    if (!frame)
        return QString();
    QWebElement el = frame->documentElement().findFirst(QStringLiteral("#") + id);
    if (el.isNull())
        return QString();
    return el.evaluateJavaScript(QStringLiteral("this.value")).toString();
}

void Obj_Base::setElementValue(const QString& id, const QString& value)
{
    QWebFrame* frame = curFrame();
    if (!frame)
        return;
    QWebElement el = frame->documentElement().findFirst(QStringLiteral("#") + id);
    if (el.isNull())
        return;
    el.setAttribute(QStringLiteral("value"), value);
    // A field the user has typed in shows its typed text, not the
    // attribute: the new value must show all the same.
    el.evaluateJavaScript(QStringLiteral("if (this.tagName === 'INPUT') this.value = this.getAttribute('value');"));
}

void Obj_Base::setElementValue(const std::string& id, const std::string& value)
{
    setElementValue(qk::toQString(id), qk::toQString(value));
}

void Obj_Base::onmousemove(QString p1, QString p2)
{
    const int dx = p1.toInt();
    const int dy = p2.toInt();
    if (dx < -50 || dx > 50 || dy < -50 || dy > 50)
        return;
    emit ObjMsg(MoveBy{dx, dy});
}

void Obj_Base::showError(QString p1)
{
    MsgBox::showTip(p1);
}

QString Obj_Base::selectImagePath()
{
    return chooseImageFile();
}

QString Obj_Base::uploadfile(QString p1)
{
    if (p1.isEmpty())
        return QString();
    return uploadToFileServer(p1);
}

QString Obj_Base::showCommonCode(QString p1, QString p2, QString p3)
{
    return pickCommonCodes(p1, p2, p3);
}

QString Obj_Base::getComboxFormatString(QString typeName)
{
    return codeComboJson(typeName);
}
