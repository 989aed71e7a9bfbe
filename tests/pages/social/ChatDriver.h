#pragma once
// Drives the chat's own web views (the panes of the chat window, the chat
// page, the pop-up) as a user would: real clicks and typing.

#include "tests/support/WaitUntil.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

namespace qk::test {

class ChatDriver
{
public:
    explicit ChatDriver(QWebView* view) : m_view(view) {}

    QVariant js(const QString& script) const { return m_view->page()->mainFrame()->evaluateJavaScript(script); }
    bool waitFor(const QString& condition, int ms = 15000) const
    {
        return waitUntil([&] { return js(QStringLiteral("!!(") + condition + QLatin1Char(')')).toBool(); }, ms);
    }
    QString text(const QString& selector) const
    {
        return m_view->page()->mainFrame()->findFirstElement(selector).toPlainText().trimmed();
    }
    QStringList texts(const QString& selector) const
    {
        QStringList out;
        for (const QWebElement& el : m_view->page()->mainFrame()->findAllElements(selector))
            out << el.toPlainText().trimmed();
        return out;
    }
    int count(const QString& selector) const { return m_view->page()->mainFrame()->findAllElements(selector).count(); }
    // A mouse click in the middle of the element; false when it is missing.
    bool click(const QString& selector, bool twice = false, Qt::MouseButton button = Qt::LeftButton) const
    {
        QWebElement el = m_view->page()->mainFrame()->findFirstElement(selector);
        if (el.isNull())
            return false;
        el.evaluateJavaScript(QStringLiteral("this.scrollIntoView(false)"));
        const QPoint at = el.geometry().center() - m_view->page()->mainFrame()->scrollPosition();
        QTest::mouseClick(m_view, button, Qt::NoModifier, at);
        if (twice) { // the second press arrives as a double click, then its release
            QTest::mouseDClick(m_view, button, Qt::NoModifier, at);
            QTest::mouseRelease(m_view, button, Qt::NoModifier, at);
        }
        return true;
    }
    bool rightClick(const QString& selector) const
    {
        QWebElement el = m_view->page()->mainFrame()->findFirstElement(selector);
        if (el.isNull())
            return false;
        const QPoint at = el.geometry().center() - m_view->page()->mainFrame()->scrollPosition();
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, m_view->mapToGlobal(at));
        QTest::mousePress(m_view, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(m_view, Qt::RightButton, Qt::NoModifier, at);
        m_view->page()->swallowContextMenuEvent(&e);
        return true;
    }
    bool type(const QString& selector, const QString& text) const
    {
        if (!click(selector))
            return false;
        // As an input method commits typed text (Chinese among it).
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(m_view, &commit);
        return true;
    }

private:
    QWebView* m_view;
};

} // namespace qk::test
