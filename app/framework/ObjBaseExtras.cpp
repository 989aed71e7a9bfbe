// Shared page helpers of Obj_Base: pickers, code texts, uploads.
#include "app/framework/Obj_Base.h"

QString Obj_Base::selectImagePath() { return QString(); }
QString Obj_Base::uploadfile(QString) { return QString(); }
QString Obj_Base::showCommonCode(QString, QString, QString) { return QString(); }
QString Obj_Base::getComboxFormatString(QString) { return QString(); }
