/*
 * Shows a frameless player window and drives one libvlc playback in it. Starting a location builds
 * the libvlc instance, media and player afresh, then a timer polls time, length and state to
 * update the seek bar and the status text. At the end or on an error the poll itself releases
 * everything, so a null instance means there is nothing to resume and the play button starts the
 * last location again. All members are used from the window's own thread, through Qt signals and
 * the timer.
 */
#include "player/MainWindow.h"
#include "player/PlayerWidgets.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <vlc/vlc.h>

#include <vector>

namespace player {
namespace {

constexpr int kWidth = 867;
constexpr int kHeight = 562;
constexpr int kRefreshMs = 500;

QStringList& vlcArguments()
{
    // Shared by all windows of the process and read at each start, so a change takes effect with
    // the next playback.
    static QStringList args;
    return args;
}

void paintBlack(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 0, 255));
    w->setPalette(pal);
}

// libvlc takes locations (MRLs); the client also hands over plain file
// paths, which become file URLs.
QByteArray mediaLocation(const QString& location)
{
    if (!location.isEmpty() && !location.contains(QLatin1String("://")))
        return QUrl::fromLocalFile(QFileInfo(location).absoluteFilePath()).toEncoded();
    return location.toUtf8();
}

// What the time text says when libvlc could not play the location.
QString failureText(const QString& location)
{
    // Only plain paths can be tested for existence; a URL gets the general message.
    if (!location.contains(QLatin1String("://")) && !QFileInfo(location).isFile())
        return QStringLiteral("无法播放:文件不存在");
    return QStringLiteral("无法播放:文件已损坏或不是音频、视频文件");
}

} // namespace

MainWindow::MainWindow(const QString& location, int kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    initSkin();
    resize(kWidth, kHeight);
    setWindowTitle(QString::fromUtf8("多媒体播放器"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);

    m_title = new TitleWidget;
    m_title->setFixedHeight(32);
    connect(m_title, &TitleWidget::OnMax, this, &MainWindow::OnMax);
    connect(m_title, &TitleWidget::OnMin, this, &QWidget::showMinimized);
    connect(m_title, &TitleWidget::OnClose, this, &MainWindow::OnClose);

    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(m_title);

    // libvlc draws into the play area's own native window.
    m_playArea = new QWidget;
    m_playArea->setAttribute(Qt::WA_NativeWindow);
    m_playArea->setAutoFillBackground(true);
    if (kind == 1)
        paintBlack(m_playArea);
    else if (kind == 2)
        m_playArea->setStyleSheet(QStringLiteral("border-image: url(:/skin/playarea_bk.png)"));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_playArea);
    layout->addLayout(row);

    m_seekBar = new QProgressBarEx;
    connect(m_seekBar, &QProgressBarEx::gotoProgress, this, &MainWindow::OnProgress);
    m_seekBar->setStyleSheet(QStringLiteral("QProgressBar{border: 0px solid grey;"
                                            "background-color: #909090;}"
                                            "QProgressBar::chunk{background-color: #EB3C0F;}"));
    m_seekBar->setFixedHeight(3);
    m_seekBar->setRange(0, 100);
    m_seekBar->setTextVisible(false);
    layout->addWidget(m_seekBar);

    m_status = new StatusWidget;
    m_status->setFixedHeight(40);
    connect(m_status, &StatusWidget::OnPlay, this, &MainWindow::OnPlay);
    layout->addWidget(m_status);
    setLayout(layout);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &MainWindow::OnCalcTime);

    // Must come last: starting a playback uses the play area, the status bar, the seek bar and the
    // timer created above.
    play(location);
}

MainWindow::~MainWindow()
{
    releasePlayer();
}

void MainWindow::setVlcArguments(const QStringList& arguments)
{
    vlcArguments() = arguments;
}

QString MainWindow::clockText(qint64 ms)
{
    // Fractions of a second are dropped: 3725900 ms is 3725 s, shown as 01:02:05. Hours are not
    // wrapped at 24.
    const qint64 s = ms / 1000;
    return QString::asprintf("%02lld:%02lld:%02lld", s / 3600, s % 3600 / 60, s % 60);
}

void MainWindow::play(const QString& location)
{
    // Ends the previous playback first, since the pointers below are overwritten.
    releasePlayer();

    // args owns the bytes that argv points into, so it has to live until libvlc_new returns.
    std::vector<QByteArray> args;
    for (const QString& a : vlcArguments())
        args.push_back(a.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& a : args)
        argv.push_back(a.constData());
    m_instance = libvlc_new(int(argv.size()), argv.empty() ? nullptr : argv.data());
    if (!m_instance) {
        qDebug() << "player: libvlc could not start";
        return;
    }
    m_media = libvlc_media_new_location(m_instance, mediaLocation(location).constData());
    if (!m_media) {
        releasePlayer();
        return;
    }
    m_player = libvlc_media_player_new_from_media(m_media);
    // The player holds its own reference to the media, so ours can go at once; clearing the
    // pointer stops releasePlayer() from releasing it twice.
    libvlc_media_release(m_media);
    m_media = nullptr;
    if (!m_player) {
        releasePlayer();
        return;
    }
    // The play area is an X11 window only on X11; elsewhere libvlc opens
    // an output of its own choice.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        libvlc_media_player_set_xwindow(m_player, uint32_t(m_playArea->winId()));
    libvlc_media_player_play(m_player);

    m_playing = true;
    m_status->setPlayState(true);
    m_location = location;
    m_sawMedia = false;
    // The first poll runs at once rather than after 500 ms. It may already find an error and
    // release the player, hence the check before the timer starts.
    OnCalcTime();
    if (m_player)
        m_timer->start(kRefreshMs);
}

void MainWindow::releasePlayer()
{
    // Each pointer is cleared after its release, so repeated calls and half-finished starts are
    // harmless. The player is stopped and released before the instance it was created from.
    if (m_media) {
        libvlc_media_release(m_media);
        m_media = nullptr;
    }
    if (m_player) {
        libvlc_media_player_stop(m_player);
        libvlc_media_player_release(m_player);
        m_player = nullptr;
    }
    if (m_instance) {
        libvlc_release(m_instance);
        m_instance = nullptr;
    }
    m_playing = false;
}

void MainWindow::OnPlay()
{
    // No instance is left after an end or a failure, so a click then replays from the beginning
    // instead of toggling the pause.
    if (!m_instance) {
        play(m_location);
        return;
    }
    if (m_playing) {
        m_timer->stop();
        m_playing = false;
    } else {
        // Starting without an argument reuses the interval set by the last start.
        m_timer->start();
        m_playing = true;
    }
    if (m_player)
        libvlc_media_player_set_pause(m_player, m_playing ? 0 : 1);
    m_status->setPlayState(m_playing);
}

void MainWindow::OnCalcTime()
{
    if (!m_player)
        return;
    // libvlc answers -1 when it has no time or length yet; both are shown as zero.
    const qint64 t = qMax<qint64>(0, libvlc_media_player_get_time(m_player));
    const QString elapsed = clockText(t);
    const qint64 length = qMax<qint64>(0, libvlc_media_player_get_length(m_player));
    const QString total = clockText(length);
    // An unknown length keeps a range of 100, because a range of 0 to 0 would turn the bar into a
    // busy indicator. Values are milliseconds, capped at INT_MAX, about 24.8 days.
    const int maximum = length != 0 ? int(qMin<qint64>(length, INT_MAX)) : 100;
    m_seekBar->setRange(0, maximum);
    m_seekBar->setValue(int(qMin<qint64>(t, INT_MAX)));
    qDebug() << t << "/" << maximum;
    m_status->setTimeText(QStringLiteral("%1/%2").arg(elapsed, total));

    m_sawMedia = m_sawMedia || t > 0 || length > 0;
    const libvlc_state_t state = libvlc_media_player_get_state(m_player);
    // Bytes that are no media end at once, with neither a length nor a
    // time: no playback ran.
    if (state == libvlc_Error || (state == libvlc_Ended && !m_sawMedia)) {
        // A file that is gone or that libvlc cannot read would otherwise
        // stand at 00:00:00 for ever, looking like a slow start.
        m_timer->stop();
        releasePlayer();
        m_status->setPlayState(false);
        m_status->setTimeText(failureText(m_location));
        return;
    }
    if (state == libvlc_Ended) {
        // The last poll can lie up to half a second before the end, so text and bar are set to the
        // full length: a 65 s file finishes at 00:01:05/00:01:05.
        m_status->setTimeText(QStringLiteral("%1/%2").arg(total, total));
        m_seekBar->setValue(maximum);
        m_timer->stop();
        releasePlayer();
        m_playing = false;
        m_status->setPlayState(false);
    }
}

void MainWindow::OnProgress(int value)
{
    // The value is a percentage and libvlc wants a fraction: 25 becomes 0.25.
    if (m_player)
        libvlc_media_player_set_position(m_player, float(value) / 100.0f);
}

void MainWindow::OnMax()
{
    if (m_maximised) {
        resize(kWidth, kHeight);
        move(m_savedPos);
        m_maximised = false;
        paintBlack(m_playArea);
    } else {
        // Only the position is remembered; the way back always uses the fixed start size.
        m_savedPos = pos();
        if (QScreen* screen = QGuiApplication::primaryScreen())
            resize(screen->availableGeometry().size());
        move(0, 0);
        m_maximised = true;
    }
    m_title->setMaxButtonState(m_maximised);
}

void MainWindow::OnClose()
{
    QApplication::quit();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(QRect(0, 0, width(), height()), QPixmap(m_background));
}

} // namespace player
