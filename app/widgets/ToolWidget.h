#pragma once
#include <QList>
#include <QWidget>

class AccountInfoWidget;
class QLabel;

// One large button of the tool bar: a picture over a caption.
class ToolButton : public QWidget
{
    Q_OBJECT
public:
    ToolButton(const QString& picture, const QString& title, QWidget* parent = nullptr);

    void setBackgroundAlpha(int alpha);
    void setFocused(bool focused);

    QString toolName;
    QString title() const { return m_title; }
    int backgroundAlpha() const;
    int restAlpha() const { return m_restAlpha; }

signals:
    void ToolClicked();
    void ToolClicked(const QString& toolName);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_title;
    int m_restAlpha = 0;
};

// The tool bar under the title bar: the account panel and one button per
// tool of the view registry's tool list.
class ToolWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ToolWidget(QWidget* parent = nullptr);

    void clickTool(const QString& key);
    void setUserName(const QString& name);
    void setAcPoint(const QString& points);
    void setMsgCount(const QString& count);
    void setPhoto(const QString& path);

    QList<ToolButton*> toolButtons() const { return m_tools; }
    AccountInfoWidget* accountPanel() const { return m_account; }

signals:
    void ToolClicked(const QString& key);
    void HeadClicked();
    void ToolClickedSpecial(const QString& key);
    void ShowSocial();

public slots:
    void ToolFocus(const QString& key);

private:
    QList<ToolButton*> m_tools;
    AccountInfoWidget* m_account = nullptr;
};
