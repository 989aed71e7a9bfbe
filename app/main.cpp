#include "app/AppContext.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    AppContext& context = AppContext::instance();
    context.loadViewConfig();

    QLabel window(QString::fromUtf8("招聘客户端"));
    window.setMinimumSize(640, 400);
    window.setAlignment(Qt::AlignCenter);
    window.show();
    return app.exec();
}
