#pragma once
// The setting up of a main window that logs in at the stand-in platform.
// Kept apart from FrameworkTestSupport.h: the service calls' headers need the
// SOAP layer, which the tests that never log in are built without.
#include "FrameworkTestSupport.h"

#include "app/widgets/WidgetResources.h"
#include "calls/ServiceCallOpt.h"
#include "data/center/DataCenterOpt.h"
#include "pages/PageFactory.h"

#include <memory>

// The shipped app folder pointed at the platform's endpoints, with the
// widgets' resources, the pages and the service calls in place.
class StandinAppFolder
{
public:
    TempAppDir dir;

    // Use under ASSERT_NO_FATAL_FAILURE.
    void layOut(const QString& endpointSettings)
    {
        initWidgetResources();
        ASSERT_NO_FATAL_FAILURE(layOutShippedAppDir(dir, endpointSettings));
        installPageFactory();
        DataCenterOpt* center = DataCenterOpt::instance();
        m_calls = std::make_unique<ServiceCallOpt>(center->config(), center->localFiles());
        center->setServiceCalls(m_calls.get());
    }

private:
    std::unique_ptr<ServiceCallOpt> m_calls;
};
