#include "app/framework/TabWidget.h"
#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/WidgetResources.h"
#include "data/center/DataCenterOpt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

TabItem::TabItem(QWidget* parent) : QWidget(parent)
{
    initWidgetResources();
    m_focusBk = QPixmap(QStringLiteral(":/img/tabItem_focus_bk.png"));
    m_normalBk = QPixmap(QStringLiteral(":/img/tabItem_normal_bk.png"));
    m_focusSep = QPixmap(QStringLiteral(":/img/tabItem_focus_margin.png"));
    m_normalSep = QPixmap(QStringLiteral(":/img/tabItem_nomal_margin.png"));
    m_newBadge = QPixmap(QStringLiteral(":/img/new.png"));

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titleLabel = new QLabel(QStringLiteral("null"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QPalette pal = m_titleLabel->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    m_titleLabel->setPalette(pal);
    m_titleLabel->setStyleSheet(QStringLiteral("font-size:12px;font-weight:500;"));
    m_sep = new QLabel;
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_sep);

    setFixedSize(80, 30);
    setAutoFillBackground(true);
}

void TabItem::setItem(const QString& groupKey, const QString& viewKey, const QString& title, bool isLast)
{
    m_groupKey = groupKey;
    m_viewKey = viewKey;
    m_title = title;
    m_last = isLast;
    refresh();
}

void TabItem::setSelected(bool selected, bool nextSelected)
{
    m_selected = selected;
    m_nextSelected = nextSelected;
    refresh();
}

void TabItem::refresh()
{
    const QPixmap* bk = &m_normalBk;
    const QPixmap* sep = nullptr;
    if (m_selected) {
        setCursor(Qt::ArrowCursor);
        bk = &m_focusBk;
        sep = &m_focusSep;
        m_sepKind = 2;
    } else {
        setCursor(Qt::PointingHandCursor);
        if (m_nextSelected) {
            sep = &m_focusSep;
            m_sepKind = 2;
        } else if (m_last) {
            m_sepKind = 0;
        } else {
            sep = &m_normalSep;
            m_sepKind = 1;
        }
    }
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(*bk));
    setPalette(pal);
    if (sep) {
        m_sep->setPixmap(*sep);
        m_sep->setFixedSize(sep->size());
    } else {
        m_sep->clear();
        m_sep->setFixedWidth(0);
    }
    m_titleLabel->setText(m_title);
}

void TabItem::setItemSize(const QSize& size)
{
    setFixedSize(size);
    m_titleLabel->setFixedWidth(size.width() - 2);
}

void TabItem::setBadge(bool on)
{
    m_badge = on;
    update();
}

QRect TabItem::badgeRect() const
{
    if (!m_badge)
        return QRect();
    return QRect(width() - m_newBadge.width() - 8, (height() - m_newBadge.height()) / 2 - 3, m_newBadge.width(),
                 m_newBadge.height());
}

void TabItem::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_selected)
        emit Itemclicked(m_viewKey);
}

void TabItem::paintEvent(QPaintEvent*)
{
    if (!m_badge)
        return;
    QPainter p(this);
    p.drawPixmap(badgeRect().topLeft(), m_newBadge);
}

TabWidget::TabWidget(QWidget* parent) : QWidget(parent)
{
    initWidgetResources();
    build();
}

QStringList TabWidget::viewKeysOf(const ViewAttrMap& group)
{
    return group.value(QStringLiteral("tabLst")).split(QLatin1Char(','), Qt::KeepEmptyParts);
}

void TabWidget::build()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);

    DataCenterOpt* dc = DataCenterOpt::instance();
    const bool group = dc && dc->isGroupMemberUser();
    AppContext::instance().getItemList(group ? QStringLiteral("tabLst_company") : QStringLiteral("tabLst_normal"),
                                       m_groups);
    int count = 0;
    for (const ViewItem& g : m_groups)
        count = qMax(count, viewKeysOf(g.second).size());
    for (int i = 0; i < count; ++i) {
        auto* item = new TabItem(this);
        connect(item, &TabItem::Itemclicked, this, &TabWidget::ItemClicked);
        row->addWidget(item);
        m_items.append(item);
    }
    row->addStretch();

    m_content = new QVBoxLayout;
    m_content->setSpacing(1);
    m_content->setContentsMargins(0, 0, 0, 0);

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(row);
    outer->addLayout(m_content);

    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(m_background)));
    setPalette(pal);

    showView(QStringLiteral("webRelated"));
}

void TabWidget::ItemClicked(const QString& strKey)
{
    showTab(strKey);
}

bool TabWidget::shownViewLetsGo(const QString& nextViewKey, const std::function<void()>& then)
{
    for (HtmlWidget* v : qAsConst(m_viewOrder)) {
        if (v->isHidden() || m_views.value(nextViewKey) == v || v->pages.isEmpty())
            continue;
        Obj_Base* obj = v->pages.first()->pageObject;
        if (obj && !obj->mayLeave(then)) {
            // The tool bar marks the screen still shown, not the one clicked.
            if (!m_currentGroup.isEmpty())
                emit tabChange(m_currentGroup);
            return false;
        }
    }
    return true;
}

void TabWidget::showGroup(const QString& groupKey, int index)
{
    if (groupKey == m_currentGroup)
        return;
    QPointer<TabWidget> self(this);
    // The key is copied first: the one who holds the call may drop it meanwhile.
    if (!shownViewLetsGo(QString(), [self, groupKey, index] {
            const QString key = groupKey;
            if (self)
                self->showGroup(key, index);
        }))
        return;
    if (index == -1)
        index = m_remembered.value(groupKey, 0);

    const ViewItem* found = nullptr;
    for (const ViewItem& g : m_groups) {
        if (g.first == groupKey) {
            found = &g;
            break;
        }
    }
    if (found) {
        const QStringList keys = viewKeysOf(found->second);
        int common = 100;
        const QFontMetrics fm(font());
        for (int j = 0; j < m_items.size(); ++j) {
            TabItem* item = m_items.at(j);
            if (j < keys.size()) {
                const ViewAttrMap attrs = AppContext::instance().viewAttributes(keys.at(j));
                const QString title = attrs.value(QStringLiteral("title"));
                common = qMax(common, fm.horizontalAdvance(title));
                item->setItem(groupKey, keys.at(j), title, j == keys.size() - 1);
                item->setBadge(attrs.value(QStringLiteral("new")).toInt() != 0);
                item->show();
            } else {
                item->hide();
                item->clearViewKey();
            }
        }
        for (int j = 0; j < m_items.size() && j < keys.size(); ++j)
            m_items.at(j)->setItemSize(QSize(common + 15, 30));
        m_currentGroup = groupKey;
    }
    selectIndex(index);
}

void TabWidget::selectIndex(int index)
{
    for (int i = 0; i < m_items.size(); ++i) {
        TabItem* item = m_items.at(i);
        if (item->viewKey().isEmpty())
            continue;
        item->setSelected(i == index, i == index - 1);
        if (i == index) {
            showView(item->viewKey());
            m_remembered[item->groupKey()] = index;
        }
    }
}

void TabWidget::showTab(const QString& viewKey)
{
    QPointer<TabWidget> self(this);
    if (!shownViewLetsGo(viewKey, [self, viewKey] {
            const QString key = viewKey;
            if (self)
                self->showTab(key);
        }))
        return;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->viewKey() == viewKey) {
            selectIndex(i);
            return;
        }
    }
    for (const ViewItem& g : m_groups) {
        const QStringList keys = viewKeysOf(g.second);
        const int pos = keys.indexOf(viewKey);
        if (pos >= 0) {
            showGroup(g.first, pos);
            emit tabChange(g.first);
            return;
        }
    }
}

void TabWidget::showView(const QString& viewKey)
{
    HtmlWidget* view = m_views.value(viewKey);
    if (!view) {
        view = new HtmlWidget(viewKey, true, this);
        for (HtmlWidget* earlier : qAsConst(m_viewOrder))
            earlier->hideView();
        m_views.insert(viewKey, view);
        m_viewOrder.append(view);
        m_content->addWidget(view);
        return;
    }
    for (HtmlWidget* v : qAsConst(m_viewOrder)) {
        if (!v->isHidden())
            v->hideView();
    }
    view->showPage(-1);
}
