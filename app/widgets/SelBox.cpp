/*
 * Paints a grid of codes with a strip of the picked ones above it and turns mouse releases into
 * picks. setCodeList builds the SelItem tree and has to run before preselect, which looks keys up
 * in that tree. layoutItems places cells relative to their list; painting stores the list's
 * position in each painted item, and hit tests read it back, so clicks match what was last
 * painted. A pick is a level 0 copy linked to its grid item by source. Third-level codes are
 * picked in a nested SelBox whose result is merged into this strip.
 */
#include "app/widgets/SelBox.h"
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/NormalButton.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kListWidth = 640; // every list is laid out for this width
constexpr int kTopBand = 30;    // drags start only above this line
const QColor kBandGray(225, 225, 225);

QString trSel(const char* source)
{
    return QCoreApplication::translate("SelBox", source);
}

} // namespace

SelBox::SelBox(const QString& title, QWidget* parent) : NormalMoveDlg(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTranslucentWhenComposited(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_delMark = QPixmap(QStringLiteral(":/img/sel_del.png"));
    m_expandMark = QPixmap(QStringLiteral(":/img/sel_expand.png"));

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(5);
    titleRow->setContentsMargins(5, 5, 5, 0);
    auto* titleLabel = new QLabel(title);
    titleLabel->setStyleSheet(QStringLiteral("color: white;"));
    titleRow->addWidget(titleLabel);
    titleRow->addStretch();
    m_closeBtn = new NormalButton(
        QVector<QString>{QStringLiteral(":/img/msgBoxClose.png"), QStringLiteral(":/img/msgBoxClosec.png")}, {0, 2},
        trSel("关闭"));
    connect(m_closeBtn, &QPushButton::clicked, this, &SelBox::OnClose);
    titleRow->addWidget(m_closeBtn);

    auto* bottomRow = new QHBoxLayout;
    bottomRow->setSpacing(20);
    bottomRow->setContentsMargins(0, 0, 15, 2);
    bottomRow->addStretch();
    m_okBtn = new NormalButtonEx({QStringLiteral(":/img/selBoxBtn.png"), QStringLiteral(":/img/selBoxBtnc.png")},
                                 {0, 2}, trSel("确定"), QString());
    m_okBtn->setTextColor(QColor(0, 0, 0, 255));
    connect(m_okBtn, &QPushButton::clicked, this, &SelBox::OnSure);
    bottomRow->addWidget(m_okBtn);

    auto* main = new QVBoxLayout(this);
    main->setSpacing(5);
    main->setContentsMargins(5, 0, 0, 5);
    main->addLayout(titleRow);
    // The stretch keeps the middle free; the lists are painted there by paintEvent and are not
    // widgets.
    main->addStretch();
    main->addLayout(bottomRow);
    resize(640, 270);
    setMouseTracking(true);
    setWindowTitle(trSel("请选择"));
}

SelBox::~SelBox()
{
    freeItems(m_picked);
    freeItems(m_items);
}

void SelBox::freeItems(QVector<SelItem*>& list)
{
    for (SelItem* item : list) {
        freeItems(item->children);
        delete item;
    }
    list.clear();
}

void SelBox::setParentSelectable(bool on)
{
    m_parentSelectable = on;
}

void SelBox::buildLevel(const QVector<CodeItem*>& codes, int level, QVector<SelItem*>& out)
{
    for (CodeItem* code : codes) {
        if (!code)
            continue;
        auto* item = new SelItem;
        item->level = level;
        item->code = code;
        // The grid stops at level 3; deeper codes get no item in it.
        if (level < 3)
            buildLevel(code->children, level + 1, item->children);
        out.append(item);
    }
}

void SelBox::setCodeList(const QVector<CodeItem*>& codes, int maximum, int width)
{
    // Only pointers are kept, here and in the items, so the codes have to stay alive while the
    // picker uses them.
    m_codes = codes;
    m_max = maximum;
    m_width = width;
    freeItems(m_items);
    buildLevel(codes, 1, m_items);
    layoutItems(m_items, kListWidth);
    fitToContents();
}

int SelBox::cellHeight() const
{
    return 2 * fontMetrics().height();
}

// All cells of a list share one size, taken from the widest name. With W 100 and 640 available, 20
// columns do not fit, so 640 / 100 gives 6; 14 items then need 14 / 6 = 2 full rows and one more,
// 3 in all. The item at index 8 goes to column 2, row 1, at x 200.
void SelBox::layoutItems(const QVector<SelItem*>& list, int available)
{
    if (list.isEmpty())
        return;
    const QFontMetrics fm = fontMetrics();
    const int H = cellHeight();
    int widest = 0;
    for (const SelItem* item : list)
        widest = qMax(widest, fm.horizontalAdvance(item->code->displayName));
    const int level = list.first()->level;
    const int W = widest + (level <= 1 ? 30 : level == 2 ? 15 : 10);

    int columns = (20 * W <= available) ? 20 : available / W;
    // A cell wider than the space gives 0 columns; at least 1 is needed for the divisions below.
    columns = qMax(columns, 1);
    const int rows = list.size() / columns + (list.size() % columns ? 1 : 0);

    const int markTop = (H - 10) / 2;
    // A strip entry has its mark at the left, a grid cell at the right: for W 100, x 87 to 96. A
    // QRect includes both corners, hence the 9.
    const QRect mark = level == 0 ? QRect(QPoint(3, markTop), QPoint(12, markTop + 9))
                                  : QRect(QPoint(W - 13, markTop), QPoint(W - 4, markTop + 9));
    const int spaceWidth = qMax(1, fm.horizontalAdvance(QLatin1Char(' ')));
    const int indent = level == 0 ? 3 : level;

    for (int i = 0; i < list.size(); ++i) {
        SelItem* item = list.at(i);
        item->column = i % columns;
        item->row = i / columns;
        // The text is a run of spaces about as wide as the cell, with the name put in after the
        // indent. W 100 and a 4 pixel space give 25 spaces.
        QString text(W / spaceWidth, QLatin1Char(' '));
        text.insert(qMin(indent, text.size()), item->code->displayName);
        item->text = text;
        item->width = W;
        item->height = H;
        const QPoint origin(item->column * W, item->row * H);
        item->rect = QRect(origin, QPoint(origin.x() + W - 1, origin.y() + H - 1));
        item->markRect = mark.translated(origin);
        item->rowCount = rows;
        item->columnCount = columns;
    }
    for (SelItem* item : list)
        layoutItems(item->children, columns * W);
}

int SelBox::listHeight(const QVector<SelItem*>& list) const
{
    if (list.isEmpty())
        return 0;
    // layoutItems writes the same row count and height to the whole list, so the first item speaks
    // for it. Three rows of 32 with an expanded item whose children fill two rows give 96 + 64 =
    // 160.
    int h = list.first()->rowCount * list.first()->height;
    for (const SelItem* item : list) {
        if (item->expanded)
            h += listHeight(item->children);
    }
    return h;
}

int SelBox::listWidth(const QVector<SelItem*>& list) const
{
    if (list.isEmpty())
        return 0;
    return list.first()->columnCount * list.first()->width;
}

void SelBox::fitToContents()
{
    // The lists start 15 pixels from the left, so 30 covers both sides. Of the 70, 30 is the title
    // band, 5 the gap between strip and grid, and 35 is left for the button row.
    resize(listWidth(m_items) + 30, listHeight(m_items) + listHeight(m_picked) + 70);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move((desk.width() - width()) / 2, (desk.height() - height()) / 2);
}

void SelBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect body(1, 1, width() - 2, height() - 2);
    p.setPen(QColor(0, 0, 0, 120));
    p.setBrush(Qt::white);
    p.drawRect(body);
    p.drawPixmap(body, QPixmap(m_bodyBk));
    const QPixmap title(m_titleBk);
    p.drawPixmap(QRect(1, 1, width() - 2, title.height()), title);

    paintList(p, m_picked, 15, 30);
    paintList(p, m_items, 15, listHeight(m_picked) + 35);
}

void SelBox::paintList(QPainter& p, const QVector<SelItem*>& list, int x, int y)
{
    if (list.isEmpty())
        return;
    const int level = list.first()->level;
    const int h = listHeight(list);
    if (level == 1) {
        p.setPen(kBandGray);
        p.setBrush(Qt::white);
        p.drawRect(QRect(QPoint(x, y), QPoint(x + listWidth(m_items) - 1, y + h - 1)));
    } else if (level == 2) {
        p.setPen(kBandGray);
        p.setBrush(kBandGray);
        p.drawRect(QRect(QPoint(x + 1, y), QPoint(x + listWidth(m_items) - 2, y + h - 1)));
    }
    // Rows below the expanded one move down by the height of its children; cells in the same row
    // stay. One shift is enough because itemClicked leaves at most one item expanded.
    int expandedRow = -1;
    int shift = 0;
    for (SelItem* item : list) {
        const bool below = expandedRow >= 0 && item->row > expandedRow;
        paintItem(p, item, x, below ? y + shift : y);
        if (item->expanded && expandedRow < 0) {
            expandedRow = item->row;
            shift = listHeight(item->children);
        }
    }
}

void SelBox::paintItem(QPainter& p, SelItem* item, int x, int y)
{
    // itemAt, itemRect and deleteMarkRect add this offset, so a cell that moves has to be
    // repainted before it can be hit at its new place.
    item->paintOffset = QPoint(x, y);
    const QRect cell = item->rect.translated(x, y);
    if (item->expanded) {
        p.setPen(kBandGray);
        p.setBrush(kBandGray);
        p.drawRect(QRect(QPoint(cell.left() + 1, cell.top()), QPoint(cell.right() - 1, cell.bottom())));
        paintList(p, item->children, x, cell.bottom());
    }
    p.setPen(item->level == 0 ? QColor(47, 100, 165) : QColor(66, 66, 66));
    p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, item->text);
    const QRect mark = item->markRect.translated(x, y);
    if (item->level == 1 && !item->children.isEmpty())
        p.drawPixmap(mark, m_expandMark);
    else if (item->level == 0)
        p.drawPixmap(mark, m_delMark);
}

SelItem* SelBox::itemAt(const QVector<SelItem*>& list, const QPoint& pt) const
{
    for (SelItem* item : list) {
        // A strip entry reacts only on its delete mark, a grid cell on its whole area.
        const QRect area = (item->level == 0 ? item->markRect : item->rect).translated(item->paintOffset);
        if (area.contains(pt))
            return item;
        // Children of a collapsed item keep the offset of their last painting; searching them
        // would hit cells that are no longer shown.
        if (item->expanded) {
            if (SelItem* child = itemAt(item->children, pt))
                return child;
        }
    }
    return nullptr;
}

void SelBox::mousePressEvent(QMouseEvent* e)
{
    if (e->pos().y() < kTopBand)
        NormalMoveDlg::mousePressEvent(e);
}

void SelBox::mouseMoveEvent(QMouseEvent* e)
{
    if (e->pos().y() < kTopBand) {
        setCursor(Qt::ArrowCursor);
        NormalMoveDlg::mouseMoveEvent(e);
        return;
    }
    const bool over = itemAt(m_items, e->pos()) || itemAt(m_picked, e->pos());
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SelBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->pos().y() < kTopBand) {
        NormalMoveDlg::mouseReleaseEvent(e);
        return;
    }
    if (SelItem* entry = itemAt(m_picked, e->pos())) {
        unselect(entry);
        return;
    }
    if (SelItem* item = itemAt(m_items, e->pos()))
        itemClicked(item);
}

bool SelBox::isPicked(const SelItem* item) const
{
    for (const SelItem* entry : m_picked) {
        if (entry->source == item)
            return true;
    }
    return false;
}

void SelBox::relayoutStrip()
{
    layoutItems(m_picked, listWidth(m_items));
    fitToContents();
    update();
}

void SelBox::select(SelItem* item)
{
    if (!item || isPicked(item))
        return;
    // A full strip swaps its pick when the limit is 1 and refuses the new one otherwise. With a
    // limit of 0 an empty strip already counts as full, so nothing can be picked.
    if (m_picked.size() == m_max) {
        if (m_max != 1)
            return;
        freeItems(m_picked);
    }
    auto* entry = new SelItem(*item);
    entry->level = 0;
    // The copied child pointers still belong to the grid item; left in, freeItems would delete
    // them twice.
    entry->children.clear();
    entry->source = item;
    m_picked.append(entry);
    relayoutStrip();
}

void SelBox::unselect(SelItem* entry)
{
    if (!m_picked.removeOne(entry))
        return;
    delete entry;
    relayoutStrip();
}

// A code without children is picked. A first-level parent expands in place, a second-level parent
// opens a nested picker. With selectable parents the first level picks and expands at once, while
// the second level picks on one click and opens on the next.
void SelBox::itemClicked(SelItem* item)
{
    const bool hasChildren = !item->children.isEmpty();
    switch (item->level) {
    case 1:
        if (!hasChildren) {
            select(item);
            return;
        }
        if (m_parentSelectable)
            select(item);
        // Collapsing the others first keeps one item expanded, which the single shift in paintList
        // relies on.
        for (SelItem* top : m_items)
            top->expanded = false;
        item->expanded = true;
        fitToContents();
        update();
        return;
    case 2:
        if (!hasChildren) {
            select(item);
            return;
        }
        if (!isPicked(item) && m_parentSelectable) {
            select(item);
            return;
        }
        openNested(item);
        return;
    default: return;
    }
}

void SelBox::openNested(SelItem* item)
{
    QStringList keys;
    selectedCodes(keys);
    // The picks the nested picker cannot see still count against the limit,
    // so that nothing it shows as picked is dropped here afterwards.
    int outside = 0;
    for (const SelItem* entry : m_picked)
        outside += item->children.contains(entry->source) ? 0 : 1;
    // With a limit of 5 and 3 picks, one of them under this item, outside is 2 and the nested
    // limit 3. A limit of 1 stays 1, since a nested pick replaces the current one.
    const int maximum = m_max > 1 ? qMax(0, m_max - outside) : m_max;

    SelBox nested(trSel("请选择"), nullptr);
    nested.setCodeList(item->code->children, maximum, 620);
    nested.preselectAll(keys);
    nested.exec();
    // The nested picker has its own items and strip, so cancelling it leaves this strip as it was.
    if (nested.isCancelled())
        return;
    keys.clear();
    nested.selectedCodes(keys);
    // What was taken out of the strip over there is taken out here too.
    const QVector<SelItem*> entries = m_picked;
    // unselect shrinks m_picked, so the loop runs over a copy.
    for (SelItem* entry : entries) {
        if (item->children.contains(entry->source) && !keys.contains(entry->code->key))
            unselect(entry);
    }
    preselectAll(keys);
    if (!keys.isEmpty() && m_max == 1)
        close();
}

SelItem* SelBox::findByKey(const QVector<SelItem*>& list, const QString& key) const
{
    for (SelItem* item : list) {
        if (item->code && item->code->key == key)
            return item;
        if (SelItem* found = findByKey(item->children, key))
            return found;
    }
    return nullptr;
}

void SelBox::preselect(const QString& key)
{
    // The key is searched in collapsed levels too; an unknown key does nothing, and select applies
    // the limit.
    if (SelItem* item = findByKey(m_items, key))
        select(item);
}

void SelBox::preselectAll(const QStringList& keys)
{
    for (const QString& key : keys)
        preselect(key);
}

void SelBox::clearPicked()
{
    freeItems(m_picked);
}

void SelBox::OnClose()
{
    m_cancelled = true;
    clearPicked();
    close();
}

void SelBox::OnSure()
{
    // Both buttons end the dialog with close(), so a caller tells them apart by isCancelled and
    // not by the result of exec.
    close();
}

QString SelBox::selectedTexts() const
{
    QStringList names;
    for (const SelItem* entry : m_picked)
        names << entry->code->displayName;
    return names.join(QLatin1Char(';'));
}

void SelBox::selectedCodes(QStringList& out) const
{
    // Keys are appended to out, which is why openNested clears its list before the second call.
    for (const SelItem* entry : m_picked)
        out << entry->code->key;
}

QString SelBox::firstSelected() const
{
    return m_picked.isEmpty() ? QString() : m_picked.first()->code->key;
}

QString SelBox::selectedPairs() const
{
    QString out;
    // Codes 01 A and 02 B give "01|A;02|B;", with a closing semicolon, where selectedTexts gives
    // "A;B".
    for (const SelItem* entry : m_picked)
        out += entry->code->key + QLatin1Char('|') + entry->code->displayName + QLatin1Char(';');
    return out;
}

int SelBox::exec()
{
    // A queued answer ends the call without showing the dialog; the result is Rejected for either
    // answer, as it is after close().
    if (const std::optional<int> answer = Seam::take(this)) {
        if (*answer == AnswerCancel) {
            m_cancelled = true;
            clearPicked();
        }
        return QDialog::Rejected;
    }
    return NormalMoveDlg::exec();
}

QRect SelBox::itemRect(const QString& key) const
{
    // Only items of the shown grid: first level and children of expanded ones.
    std::function<const SelItem*(const QVector<SelItem*>&)> find =
        [&](const QVector<SelItem*>& list) -> const SelItem* {
        for (const SelItem* item : list) {
            if (item->code->key == key)
                return item;
            if (item->expanded) {
                if (const SelItem* c = find(item->children))
                    return c;
            }
        }
        return nullptr;
    };
    const SelItem* item = find(m_items);
    return item ? item->rect.translated(item->paintOffset) : QRect();
}

QRect SelBox::deleteMarkRect(const QString& key) const
{
    // Read this after a repaint: a new entry carries the offset copied from its grid item until
    // paintItem sets its own.
    for (const SelItem* entry : m_picked) {
        if (entry->code->key == key)
            return entry->markRect.translated(entry->paintOffset);
    }
    return QRect();
}
