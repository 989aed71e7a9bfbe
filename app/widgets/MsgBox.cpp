#include "app/widgets/MsgBox.h"
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/NormalButton.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <QVBoxLayout>

namespace {

QString trMsg(const char* source)
{
    return QCoreApplication::translate("MsgBox", source);
}

QString iconPicture(int icon)
{
    switch (icon) {
    case MsgIconNormal: return QStringLiteral(":/img/msgBoxIcon_normal.png");
    case MsgIconWarning: return QStringLiteral(":/img/msgBoxIcon_warning.png");
    case MsgIconError: return QStringLiteral(":/img/msgBoxIcon_error.png");
    case MsgIconQuestion: return QStringLiteral(":/img/msgBoxIcon_question.png");
    case MsgIconExit: return QStringLiteral(":/img/msgBoxIcon_exit.png");
    case MsgIconSuccess: return QStringLiteral(":/img/msgBoxIcon_succ.png");
    default: return QString();
    }
}

QList<MsgBoxRecord>& shownList()
{
    static QList<MsgBoxRecord> list;
    return list;
}

const QVector<int> kPressStates{0, 2};

// Whether a paragraph of the text, wrapped at width, ends in a line of one
// or two characters.
bool endsInOrphan(const QString& text, const QFont& font, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        int lastLength = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
            lastLength = paragraph.mid(line.textStart(), line.textLength()).trimmed().size();
        }
        layout.endLayout();
        if (lines > 1 && lastLength <= 2)
            return true;
    }
    return false;
}

} // namespace

MsgBox::MsgBox(const QString& title, const QString& text, int icon, int buttons, QWidget* parent, Qt::TextFormat format)
    : NormalMoveDlg(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint);
    m_record.icon = icon;
    m_record.buttons = buttons;
    buildFrame(title, text, iconPicture(icon), true, format);

    struct Def
    {
        int flag;
        const char* text;
        void (MsgBox::*slot)();
    };
    static const Def defs[] = {
        {MsgBtnYes, "是", &MsgBox::OnYes},
        {MsgBtnNo, "否", &MsgBox::OnNo},
        {MsgBtnOk, "确定", &MsgBox::OnSure},
        {MsgBtnCancel, "取消", &MsgBox::OnCancle},
    };
    for (const Def& d : defs) {
        if (!(buttons & d.flag))
            continue;
        auto* b = new NormalButtonEx({QStringLiteral(":/img/msgBoxBtn.png"), QStringLiteral(":/img/msgBoxBtnc.png")},
                                     kPressStates, trMsg(d.text), QString());
        b->setTextColor(QColor(0, 0, 0, 255));
        connect(b, &QPushButton::clicked, this, d.slot);
        m_buttonRow->addWidget(b);
        m_buttons.append(b);
        m_record.buttonTexts.append(trMsg(d.text));
    }
    finishLayout();
}

MsgBox::MsgBox(const QString& title, const QString& text, const QStringList& buttonTexts, int icon)
    : NormalMoveDlg(nullptr)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    m_record.icon = icon;
    buildFrame(title, text, icon == -1 ? QStringLiteral(":/img/msgBoxIcon_succ.png") : iconPicture(icon), false);
    for (int i = 0; i < buttonTexts.size(); ++i) {
        auto* b = new NormalButtonEx(
            {QStringLiteral(":/img/msgBox_userdef.png"), QStringLiteral(":/img/msgBox_userdefc.png")}, kPressStates,
            buttonTexts.at(i), QString());
        b->setTextColor(QColor(255, 255, 255, 255));
        b->setMark(i);
        connect(b, QOverload<int>::of(&NormalButtonEx::clickEx), this, &MsgBox::OnClick);
        m_buttonRow->addWidget(b);
        m_buttons.append(b);
    }
    m_record.buttonTexts = buttonTexts;
    finishLayout();
}

void MsgBox::buildFrame(const QString& title, const QString& text, const QString& iconPath, bool wrap,
                        Qt::TextFormat format)
{
    setTranslucentWhenComposited(this);
    setWindowTitle(title);
    m_record.title = title;
    m_record.text = text;

    m_titleRow = new QHBoxLayout;
    m_titleRow->setSpacing(5);
    m_titleRow->setContentsMargins(5, 2, 5, 0);
    m_titleLabel = new QLabel(title);
    m_titleLabel->setStyleSheet(QStringLiteral("color: white;"));
    m_titleRow->addWidget(m_titleLabel);
    m_titleRow->addStretch();
    m_closeBtn = new NormalButton(
        QVector<QString>{QStringLiteral(":/img/msgBoxClose.png"), QStringLiteral(":/img/msgBoxClosec.png")},
        kPressStates, trMsg("关闭"));
    connect(m_closeBtn, &QPushButton::clicked, this, &MsgBox::OnClose);
    m_titleRow->addWidget(m_closeBtn);

    m_bodyRow = new QHBoxLayout;
    m_bodyRow->setSpacing(20);
    m_bodyRow->setContentsMargins(0, 0, 0, 0);
    m_iconLabel = new QLabel;
    if (!iconPath.isEmpty()) {
        QPixmap pm(iconPath);
        m_iconLabel->setPixmap(pm);
        m_iconLabel->setFixedSize(pm.size());
    }
    m_bodyRow->addWidget(m_iconLabel, 1, Qt::AlignRight);
    m_textLabel = new QLabel(text);
    m_textLabel->setTextFormat(format);
    m_record.plain = format == Qt::PlainText;
    if (wrap) {
        m_textLabel->setMaximumWidth(250);
        m_textLabel->setWordWrap(true);
    }
    m_textLabel->setStyleSheet(QStringLiteral("color: black;"));
    if (wrap) {
        // Size to the text: one line when it fits into 250 pixels, else
        // wrapped at 250 (a word-wrapping label's own guess is narrower).
        QTextDocument doc;
        doc.setDefaultFont(m_textLabel->font());
        const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich)
            doc.setHtml(text);
        else
            doc.setPlainText(text);
        const int natural = int(std::ceil(doc.idealWidth())) + 2 * m_textLabel->margin() + 1;
        // A word wider than that (a file name) is not cut: the box widens
        // to it.
        QTextOption words = doc.defaultTextOption();
        words.setWrapMode(QTextOption::WordWrap);
        doc.setDefaultTextOption(words);
        doc.setTextWidth(250);
        const int widest = int(std::ceil(doc.idealWidth())) + 2 * m_textLabel->margin() + 1;
        int w = qMin(qMax(qMin(natural, 250), widest), 600);
        // A wrapped sentence whose last line holds only its last word or
        // two (「个。」) reads as cut: widen until they join the line before.
        if (!rich) {
            for (int wider = w; wider <= 600; wider += 4) {
                if (!endsInOrphan(text, m_textLabel->font(), wider)) {
                    w = wider;
                    break;
                }
            }
        }
        m_textLabel->setMaximumWidth(w);
        m_textLabel->setMinimumWidth(w);
        m_textLabel->resize(w, m_textLabel->heightForWidth(w));
    } else {
        m_textLabel->adjustSize();
    }
    m_bodyRow->addWidget(m_textLabel, 2, Qt::AlignLeft);

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(0);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
}

void MsgBox::finishLayout()
{
    auto* main = new QVBoxLayout(this);
    main->setSpacing(5);
    main->setContentsMargins(10, 5, 5, 25);
    main->addLayout(m_titleRow, 0);
    main->addLayout(m_bodyRow, 1);
    main->addLayout(m_buttonRow, 0);
    resize(m_textLabel->width() + 260, m_textLabel->height() + 180);
}

void MsgBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const QRect body(5, 5, w - 10, h - 10);
    p.fillRect(body, Qt::white);
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 5; ++k) {
        p.setPen(QColor(0, 0, 0, 120 - 24 * k));
        p.drawRect(QRect(5 - k, 5 - k, w - 10 + 2 * k, h - 10 + 2 * k));
    }
    const QPixmap bodyPm(m_bodyBk);
    p.drawPixmap(body, bodyPm);
    const QPixmap titlePm(m_titleBk);
    p.drawPixmap(QRect(5, 5, w - 10, titlePm.height()), titlePm);
}

int MsgBox::exec()
{
    if (const std::optional<int> answer = Seam::take(this)) {
        m_result = *answer;
        m_record.result = m_result;
        shownList().append(m_record);
        return m_result;
    }
    const int r = NormalMoveDlg::exec();
    m_record.result = m_result;
    shownList().append(m_record);
    return r;
}

void MsgBox::finish(int result)
{
    m_result = result;
    close();
}

void MsgBox::OnClose()
{
    finish(0);
}
void MsgBox::OnYes()
{
    finish(MsgBtnYes);
}
void MsgBox::OnNo()
{
    finish(MsgBtnNo);
}
void MsgBox::OnSure()
{
    finish(MsgBtnOk);
}
void MsgBox::OnCancle()
{
    finish(MsgBtnCancel);
}
void MsgBox::OnClick(int iClickIndex)
{
    finish(iClickIndex);
}

QList<MsgBoxRecord> MsgBox::shownBoxes()
{
    return shownList();
}
void MsgBox::clearShownBoxes()
{
    shownList().clear();
}

namespace {
int runBox(MsgBox& box)
{
    box.exec();
    return box.result();
}
} // namespace

int MsgBox::showTip(const QString& text, Qt::TextFormat format)
{
    MsgBox box(trMsg("温馨提示"), text, MsgIconWarning, MsgBtnOk, nullptr, format);
    return runBox(box);
}

int MsgBox::showSuccess(const QString& text)
{
    MsgBox box(trMsg("提示"), text, MsgIconSuccess, MsgBtnOk, nullptr);
    return runBox(box);
}

int MsgBox::showWarning(const QString& text)
{
    MsgBox box(trMsg("警告"), text, MsgIconWarning, MsgBtnOk, nullptr);
    return runBox(box);
}

int MsgBox::showError(const QString& text)
{
    MsgBox box(trMsg("错误"), text, MsgIconError, MsgBtnOk, nullptr);
    return runBox(box);
}

int MsgBox::askYesNo(const QString& text, Qt::TextFormat format)
{
    MsgBox box(trMsg("疑问"), text, MsgIconQuestion, MsgBtnYes | MsgBtnNo, nullptr, format);
    return runBox(box);
}

int MsgBox::askExit(const QString& text)
{
    MsgBox box(trMsg("提示"), text, MsgIconExit, MsgBtnOk | MsgBtnCancel, nullptr);
    return runBox(box);
}

int MsgBox::askChoice(const QString& text, const QStringList& buttonTexts, int icon)
{
    MsgBox box(trMsg(icon == MsgIconQuestion ? "疑问" : "提示"), text, buttonTexts, icon);
    return runBox(box);
}
