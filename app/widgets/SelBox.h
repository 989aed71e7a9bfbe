#pragma once
#include "app/widgets/ModalSeam.h"
#include "app/widgets/NormalMoveDlg.h"
#include "data/localdb/CodeItem.h"

#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QVector>

class NormalButton;
class NormalButtonEx;

// One cell of the code picker: a code of the grid (levels 1 to 3) or an
// entry of the picked strip (level 0).
struct SelItem
{
    QString text;
    int width = 0;
    int height = 0;
    QRect rect;         // relative to the origin of the item's list
    QRect markRect;     // 10 x 10, same origin
    QPoint paintOffset; // where the item's list was last painted
    bool expanded = false;
    int rowCount = 0;
    int columnCount = 0;
    int row = 0;
    int column = 0;
    int level = 0;
    CodeItem* code = nullptr;  // not owned
    SelItem* source = nullptr; // strip entry: the grid item it was made from
    QVector<SelItem*> children;
};

// The modal picker of one or several values of a code list of up to three
// levels.
class SelBox : public NormalMoveDlg
{
    Q_OBJECT
public:
    explicit SelBox(const QString& title, QWidget* parent = nullptr);
    ~SelBox() override;

    void setParentSelectable(bool on);
    void setCodeList(const QVector<CodeItem*>& codes, int maximum, int width);
    void preselect(const QString& key);
    void preselectAll(const QStringList& keys);

    bool isCancelled() const { return m_cancelled; }
    QString selectedTexts() const;
    void selectedCodes(QStringList& out) const;
    QString firstSelected() const;
    QString selectedPairs() const;

    int exec() override;

    // Test seam: queueAnswer(SelBox::AnswerOk) ends the next picker as with
    // its OK button (keeping the preselected picks), AnswerCancel as with its
    // close button; queueAction runs a function on the shown picker.
    enum SeamAnswer { AnswerOk = 0, AnswerCancel = 1 };
    using Seam = ModalSeam<SelBox>;

    // For tests and the seam.
    const QVector<SelItem*>& gridItems() const { return m_items; }
    const QVector<SelItem*>& pickedItems() const { return m_picked; }
    // The grid item with this key as last painted, in dialog coordinates
    // (null rectangle when it is not shown).
    QRect itemRect(const QString& key) const;
    // The delete mark of the strip entry with this key, dialog coordinates.
    QRect deleteMarkRect(const QString& key) const;
    NormalButton* closeButton() const { return m_closeBtn; }
    NormalButtonEx* okButton() const { return m_okBtn; }
    int cellHeight() const;

    void layoutItems(const QVector<SelItem*>& list, int available);
    int listHeight(const QVector<SelItem*>& list) const;
    int listWidth(const QVector<SelItem*>& list) const;
    // Sized to its lists and centred on the desktop.
    void fitToContents();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private slots:
    void OnClose();
    void OnSure();

private:
    void buildLevel(const QVector<CodeItem*>& codes, int level, QVector<SelItem*>& out);
    void paintList(QPainter& p, const QVector<SelItem*>& list, int x, int y);
    void paintItem(QPainter& p, SelItem* item, int x, int y);
    SelItem* itemAt(const QVector<SelItem*>& list, const QPoint& pt) const;
    SelItem* findByKey(const QVector<SelItem*>& list, const QString& key) const;
    bool isPicked(const SelItem* item) const;
    void select(SelItem* item);
    void unselect(SelItem* entry);
    void itemClicked(SelItem* item);
    // The third level of a second-level item, in a picker of its own.
    void openNested(SelItem* item);
    void relayoutStrip();
    void clearPicked();
    static void freeItems(QVector<SelItem*>& list);

    bool m_cancelled = false;
    QString m_titleBk = QStringLiteral(":/img/NormalTitleBk.png");
    QString m_bodyBk = QStringLiteral(":/img/NormalBodyBk.png");
    QPixmap m_delMark;
    QPixmap m_expandMark;
    int m_width = 0;
    QVector<CodeItem*> m_codes;
    QVector<SelItem*> m_items;
    QVector<SelItem*> m_picked;
    int m_max = 0;
    bool m_parentSelectable = false;

    NormalButton* m_closeBtn = nullptr;
    NormalButtonEx* m_okBtn = nullptr;
};
