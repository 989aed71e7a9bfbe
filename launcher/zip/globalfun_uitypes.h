#pragma once
// Fixed type codes of UI components and their paths.

#include <QString>

struct SolutionItem
{
    QString typeName;
    QString filePath;
    QString text;
    QString projectPath;
};

int getBasicUiType(const QString& typeName);
int fileTypeOfPath(const QString& path);
QString resourcePrefixOfPath(const QString& path);
int solutionItemType(SolutionItem& item);
QString uiPathOfName(const QString& name);
int uiTypeOfName(const QString& name);
QString getCurComName(const QString& path);
int getCurComType(const QString& path);
QString parentUiPath(const QString& path);
int parentUiTypeOfPath(const QString& path);
