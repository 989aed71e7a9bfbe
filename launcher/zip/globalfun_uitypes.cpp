#include "launcher/zip/globalfun_uitypes.h"

#include "launcher/zip/globalfun_internal.h"

namespace {

struct UiComponent
{
    const char* name;
    const char* path;
    int code;
};

const UiComponent kUiComponents[] = {
    {"Desktop", "/", 9},
    {"SetBar", "/SetBar", 10},
    {"Maintenance", "/SetBar/Maintenance", 11},
    {"Debugging", "/SetBar/Debugging", 12},
    {"Configuration", "/SetBar/Configuration", 13},
    {"ThemeSetting", "/SetBar/ThemeSetting", 14},
    {"DataMonitor", "/SetBar/DataMonitor", 15},
    {"Back", "/SetBar/Back", 16},
    {"FuncInfo", "/FuncInfo", 17},
    {"Floor", "/FuncInfo/Floor", 18},
    {"Arrow", "/FuncInfo/Arrow", 19},
    {"Function", "/FuncInfo/Function", 20},
    {"MultiMedia", "/MultiMedia", 21},
    {"Video", "/MultiMedia/Video", 22},
    {"Image", "/MultiMedia/Image", 23},
    {"MediaCtrlBar", "/MultiMedia/MediaCtrlBar", 24},
    {"Audio", "/MultiMedia/Audio", 25},
    {"Phone", "/MultiMedia/Phone", 26},
    {"TextBulletin", "/TextBulletin", 27},
    {"Text", "/TextBulletin/Text", 28},
    {"IntegratedInfo", "/IntegratedInfo", 29},
    {"Logo", "/IntegratedInfo/Logo", 30},
    {"Weather", "/IntegratedInfo/Weather", 31},
    {"Time", "/IntegratedInfo/Time", 32},
    {"NamePlate", "/IntegratedInfo/NamePlate", 33},
    {"ButtonOperate", "/ButtonOperate", 34},
    {"FloorBtn", "/ButtonOperate/FloorBtn", 35},
    {"PhoneBtn", "/ButtonOperate/PhoneBtn", 36},
    {"EmergencyBtn", "/ButtonOperate/EmergencyBtn", 37},
    {"OpenBtn", "/ButtonOperate/OpenBtn", 38},
    {"CloseBtn", "/ButtonOperate/CloseBtn", 39},
    {"SetBtn", "/ButtonOperate/SetBtn", 40},
    {"DisabilityBtn", "/ButtonOperate/DisabilityBtn", 41},
};

const UiComponent* componentNamed(const QString& name)
{
    for (const UiComponent& c : kUiComponents) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QString componentNameOfPath(const QString& path)
{
    const int first = path.indexOf(QLatin1Char('/'));
    const int second = path.indexOf(QLatin1Char('/'), first + 1);
    return second >= 0 ? path.mid(second + 1) : path.mid(first + 1);
}

QString extensionOf(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot);
}

} // namespace

int getBasicUiType(const QString& typeName)
{
    if (typeName.isEmpty()) {
        GF_TRACE();
        return 0;
    }
    static const char* const names[] = {"enum", "bool", "string", "num", "file", "map"};
    for (int i = 0; i < 6; ++i) {
        if (typeName == QLatin1String(names[i]))
            return i + 1;
    }
    return 0;
}

int fileTypeOfPath(const QString& path)
{
    const QString ext = extensionOf(path);
    if (ext.isEmpty())
        return 0;
    static const struct
    {
        const char* ext;
        int code;
    } kinds[] = {{".xml", 5}, {".ui", 8}, {".mdp", 9}, {".stc", 10}, {".sto", 11}, {".rc", 12}};
    for (const auto& kind : kinds) {
        if (ext.compare(QLatin1String(kind.ext), Qt::CaseInsensitive) == 0)
            return kind.code;
    }
    return 0;
}

QString resourcePrefixOfPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    if (extensionOf(path).compare(QLatin1String(".xml"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(":/");
    return QString();
}

int solutionItemType(SolutionItem& item)
{
    if (item.typeName.compare(QLatin1String("Solution"), Qt::CaseInsensitive) == 0) {
        if (!item.projectPath.contains(QLatin1String(".vmqpro")))
            item.projectPath += QLatin1String(".vmqpro");
        return 7;
    }
    if (item.typeName.compare(QLatin1String("File"), Qt::CaseInsensitive) == 0)
        return fileTypeOfPath(item.filePath);
    return 0;
}

QString uiPathOfName(const QString& name)
{
    if (name.isNull())
        return QString();
    if (name.isEmpty())
        return QStringLiteral("/");
    const UiComponent* c = componentNamed(name);
    return c ? QString::fromLatin1(c->path) : QString();
}

int uiTypeOfName(const QString& name)
{
    if (name.isNull())
        return 0;
    if (name.isEmpty())
        return 9;
    const UiComponent* c = componentNamed(name);
    return c ? c->code : 0;
}

QString getCurComName(const QString& path)
{
    if (path == QLatin1String("/")) {
        GF_TRACE_VALUE("ComPath", path);
        return QStringLiteral("Desktop");
    }
    if (!path.contains(QLatin1Char('/'))) {
        GF_TRACE();
        return QLatin1String("");
    }
    return componentNameOfPath(path);
}

int getCurComType(const QString& path)
{
    if (path == QLatin1String("/"))
        return 9;
    if (!path.contains(QLatin1Char('/'))) {
        GF_TRACE();
        return 0;
    }
    return uiTypeOfName(componentNameOfPath(path));
}

QString parentUiPath(const QString& path)
{
    const int first = path.indexOf(QLatin1Char('/'));
    if (first < 0)
        return QString();
    const int second = path.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return first == path.size() - 1 ? QLatin1String("") : QStringLiteral("/");
    return path.mid(first, second - first);
}

int parentUiTypeOfPath(const QString& path)
{
    const int first = path.indexOf(QLatin1Char('/'));
    if (first < 0)
        return 0;
    const int second = path.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return first == path.size() - 1 ? 8 : 9;
    return uiTypeOfName(path.mid(first + 1, second - first - 1));
}
