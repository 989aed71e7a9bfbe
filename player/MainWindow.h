#pragma once
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTimer;
struct libvlc_instance_t;
struct libvlc_media_player_t;
struct libvlc_media_t;

namespace player {

class TitleWidget;
class StatusWidget;
class QProgressBarEx;

// The player window: title bar, play area, seek bar and status bar over one
// libvlc playback. The position is polled twice a second; no libvlc events.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    // kind: 1 video (black play area), 2 audio (picture in the play area).
    MainWindow(const QString& location, int kind, QWidget* parent = nullptr);
    ~MainWindow() override;

    void play(const QString& location);
    void releasePlayer();

    bool isPlaying() const { return m_playing; }
    bool hasPlayer() const { return m_player != nullptr; }
    bool isMaximised() const { return m_maximised; }
    TitleWidget* titleBar() const { return m_title; }
    StatusWidget* statusBar() const { return m_status; }
    QProgressBarEx* seekBar() const { return m_seekBar; }
    QWidget* playArea() const { return m_playArea; }

    // Test seam: arguments for libvlc (e.g. dummy audio and video output).
    // A normal run passes none.
    static void setVlcArguments(const QStringList& arguments);

    // "hh:mm:ss" of a time in milliseconds.
    static QString clockText(qint64 ms);

public slots:
    void OnMax();
    void OnClose();
    void OnPlay();
    void OnCalcTime();
    void OnProgress(int value);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_background = QStringLiteral(":/skin/bk.png");
    bool m_maximised = false;
    bool m_playing = false;
    QPoint m_savedPos;
    QString m_location;
    QTimer* m_timer = nullptr;
    TitleWidget* m_title = nullptr;
    StatusWidget* m_status = nullptr;
    QProgressBarEx* m_seekBar = nullptr;
    QWidget* m_playArea = nullptr;
    libvlc_instance_t* m_instance = nullptr;
    libvlc_media_player_t* m_player = nullptr;
    libvlc_media_t* m_media = nullptr;
    int m_kind = 2;
    // A length or a time came from libvlc since the last start.
    bool m_sawMedia = false;
};

} // namespace player
