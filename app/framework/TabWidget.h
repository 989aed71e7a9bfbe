#pragma once
#include "app/ViewRegistry.h"

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QWidget>

#include <functional>

class HtmlWidget;
class QLabel;
class QVBoxLayout;

// One tab of the tab bar.
class TabItem : public QWidget
{
    Q_OBJECT
public:
    explicit TabItem(QWidget* parent = nullptr);

    void setItem(const QString& groupKey, const QString& viewKey, const QString& title, bool isLast);
    void setSelected(bool selected, bool nextSelected);
    void refresh();
    void setItemSize(const QSize& size);
    void setBadge(bool on);
    void clearViewKey() { m_viewKey.clear(); }

    bool isSelected() const { return m_selected; }
    bool isNextSelected() const { return m_nextSelected; }
    bool isLast() const { return m_last; }
    bool hasBadge() const { return m_badge; }
    QString title() const { return m_title; }
    QString groupKey() const { return m_groupKey; }
    QString viewKey() const { return m_viewKey; }
    QLabel* separatorLabel() const { return m_sep; }
    QLabel* titleLabel() const { return m_titleLabel; }
    // Which separator picture is shown: 0 none, 1 normal, 2 focus.
    int separatorKind() const { return m_sepKind; }
    // Where the badge is drawn (null when none).
    QRect badgeRect() const;

signals:
    void Itemclicked(const QString& strKey);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_last = false;
    bool m_selected = false;
    bool m_nextSelected = false;
    QString m_title;
    QString m_groupKey;
    QString m_viewKey;
    QPixmap m_focusBk;
    QPixmap m_normalBk;
    QPixmap m_focusSep;
    QPixmap m_normalSep;
    QPixmap m_newBadge;
    QLabel* m_sep = nullptr;
    QLabel* m_titleLabel = nullptr;
    bool m_badge = false;
    int m_sepKind = 0;
};

// The tab row of the main view over the content area holding the page views.
class TabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TabWidget(QWidget* parent = nullptr);

    void showGroup(const QString& groupKey, int index);
    void showTab(const QString& viewKey);
    void selectIndex(int index);
    void showView(const QString& viewKey);

    QString currentGroup() const { return m_currentGroup; }
    QList<TabItem*> items() const { return m_items; }
    QMap<QString, HtmlWidget*> views() const { return m_views; }
    int rememberedIndex(const QString& groupKey) const { return m_remembered.value(groupKey, -1); }

signals:
    void tabChange(const QString& key);

public slots:
    void ItemClicked(const QString& strKey);

private:
    void build();
    // The view shown lets the recruiter go to another (Obj_Base::mayLeave);
    // false: it holds on, and calls `then` itself if it lets go later.
    bool shownViewLetsGo(const QString& nextViewKey, const std::function<void()>& then);
    static QStringList viewKeysOf(const ViewAttrMap& group);

    ViewItemList m_groups;
    QString m_currentGroup;
    QList<TabItem*> m_items;
    QString m_background = QStringLiteral(":/img/navi_bk.png");
    QMap<QString, HtmlWidget*> m_views;
    QList<HtmlWidget*> m_viewOrder;
    QMap<QString, int> m_remembered;
    QVBoxLayout* m_content = nullptr;
};
