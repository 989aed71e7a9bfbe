// On a real X server: translucent windows only while a compositing manager
// holds its selection ("_NET_WM_CM_S<screen>").
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/MsgBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <xcb/xcb.h>

namespace {

// Stands in for a compositing manager: owns the selection while it lives.
class FakeCompositor
{
public:
    FakeCompositor()
    {
        int screenNo = 0;
        c = xcb_connect(nullptr, &screenNo);
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNo);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
        xcb_set_selection_owner(c, window, atom->atom, XCB_CURRENT_TIME);
        std::free(atom);
        xcb_flush(c);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // the server has it
    }
    ~FakeCompositor()
    {
        xcb_destroy_window(c, window);
        xcb_disconnect(c);
    }

private:
    xcb_connection_t* c = nullptr;
    xcb_window_t window = 0;
};

TEST(DesktopCompositor, TheXServerTellsWhetherACompositingManagerRuns)
{
    ASSERT_FALSE(qgetenv("DISPLAY").isEmpty());
    EXPECT_FALSE(x11CompositingManagerRuns());
    {
        FakeCompositor compositor;
        EXPECT_TRUE(x11CompositingManagerRuns());
    }
    EXPECT_FALSE(x11CompositingManagerRuns());
    // A bare X server: the message box is drawn opaque.
    MsgBox box(QStringLiteral("提示"), QStringLiteral("内容"), MsgIconNormal, MsgBtnOk, nullptr);
    EXPECT_FALSE(box.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(box.autoFillBackground());
}

} // namespace
