#include "app/widgets/WidgetResources.h"

#include <QtGlobal>

static void registerBundle()
{
    Q_INIT_RESOURCE(img);
}

void initWidgetResources()
{
    static const bool done = (registerBundle(), true);
    Q_UNUSED(done);
}
