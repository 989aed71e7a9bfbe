// vidra_Player: plays one audio or video location in a window of its own.
// Arguments: the location, the display kind (1 video, 2 audio; 2 when
// missing, 0 when it is no number) and a caller tag that is not read.
#include "player/MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Nothing to play: done before anything is shown (or a display is needed).
    if (argc < 2)
        return 0;
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 0;
    const QString location = args.at(1);
    const int kind = args.size() > 2 ? args.at(2).toInt() : 2;

    player::MainWindow window(location, kind);
    window.show();
    return app.exec();
}
