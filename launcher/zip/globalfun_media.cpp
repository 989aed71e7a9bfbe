#include "launcher/zip/globalfun_media.h"

#include <QImage>

#include "launcher/zip/globalfun_files.h"
#include "launcher/zip/globalfun_internal.h"
#include "platform/AppDir.h"
#include "platform/ProcessControl.h"

using globalfun_detail::withSlash;

bool ConvertImage(const QString& source, const QRect& rect, const QString& target, const QSize& size)
{
    if (source.isEmpty()) {
        GF_TRACE();
        return false;
    }
    if (target.isEmpty()) {
        GF_TRACE();
        return false;
    }
    QImage image;
    image.load(source);
    const QImage part = rect == image.rect() ? image : image.copy(rect);
    const QImage scaled = part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled.save(target);
}

bool ConvertVideo(const QString& source, const QRect& rect, const QString& target, const QSize& size)
{
    if (source.isEmpty()) {
        GF_TRACE();
        return false;
    }
    if (target.isEmpty()) {
        GF_TRACE();
        return false;
    }
    const QString tools = withSlash(platform::appDirPath()) + QStringLiteral("Tools/");
    const QString encoder = QStringLiteral("mencoder");
    const QStringList found = findFilesRecursive(tools, encoder, true);
    if (found.isEmpty()) {
        GF_TRACE_VALUE("tmpFindFiles.count()", QString::number(found.size()));
        GF_TRACE_VALUE("tmpString", tools);
        return false;
    }
    const QString program = tools + encoder;
    GF_TRACE_VALUE("program", program);

    // Each option and its value are separate arguments: there is no command
    // line that a shell would split.
    const QStringList arguments{
        source,
        QStringLiteral("-oac"),
        QStringLiteral("mp3lame"),
        QStringLiteral("-lameopts"),
        QStringLiteral("aq=3:abr:br=128"),
        QStringLiteral("-srate"),
        QStringLiteral("44100"),
        QStringLiteral("-ovc"),
        QStringLiteral("lavc"),
        QStringLiteral("-lavcopts"),
        QStringLiteral("vcodec=mpeg4:vbitrate=1200"),
        QStringLiteral("-fourcc"),
        QStringLiteral("DX50"),
        QStringLiteral("-vf"),
        QStringLiteral("crop=%1:%2:%3:%4,scale=%5:%6,harddup")
            .arg(rect.width())
            .arg(rect.height())
            .arg(rect.left())
            .arg(rect.top())
            .arg(size.width())
            .arg(size.height()),
        QStringLiteral("-ofps"),
        QStringLiteral("30"),
        QStringLiteral("-o"),
        target,
    };
    // Detached: nobody reads the encoder's output, so it must not go to a
    // pipe that fills up and stalls it.
    platform::startDetached(program, arguments);
    return false;
}
