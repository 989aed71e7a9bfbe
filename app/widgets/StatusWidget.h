#pragma once
#include <QWidget>

class QLabel;
class QLabelEx;
class IconButton;

// The status bar of the main window: program version and connection state.
class StatusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit StatusWidget(QWidget* parent = nullptr);

    QLabel* versionLabel() const { return m_version; }
    QLabelEx* noticeLabel() const { return m_notice; }
    IconButton* netState() const { return m_net; }
    QString netIconPath() const { return m_netIcon; }

public slots:
    void NetStatusChange(uint netStatus);
    void VersionChange(const QString& strVersion);

private:
    QLabel* m_version = nullptr;
    QLabelEx* m_notice = nullptr;
    IconButton* m_net = nullptr;
    QString m_netIcon;
};

// The account panel at the left end of the tool bar: head picture and the
// user's name, balance and system-message lines.
class AccountInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AccountInfoWidget(QWidget* parent = nullptr);

    void setPhoto(const QString& path);
    // As wide as its buttons' texts need, 170 at least (call after a text
    // changed).
    void fitTexts();

    QLabelEx* head() const { return m_head; }
    IconButton* baseInfoButton() const { return m_baseInfo; }
    IconButton* balanceButton() const { return m_balance; }
    IconButton* messageButton() const { return m_message; }

signals:
    void HeadClicked();
    void Clicked(const QString& key);

public slots:
    void BaseInfoClicked();
    void MirtClicked();
    void SysMsgClicked();

private:
    QLabelEx* m_head = nullptr;
    QString m_shownPhoto; // the picture in m_head: file, size and time
    IconButton* m_baseInfo = nullptr;
    IconButton* m_balance = nullptr;
    IconButton* m_message = nullptr;
};
