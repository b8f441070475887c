/*
 * Builds each test form in a freshly named toplevel on the test interpreter, attaching live checks
 * when asked. Teardown releases the form before destroying that window.
 */
#include "gui_fixture.h"

namespace zelvoth::test {

FormWindow::FormWindow(bool with_live_checks) {
    tk::Interp& interp = test_interp();
    window = {&interp, "." + interp.unique_name("form")};
    interp.call({"toplevel", window.path});
    form = std::make_unique<Toplevel>(window);
    if (with_live_checks) {
        form->attach();
    }
}

FormWindow::~FormWindow() {
    form.reset();
    window.interp->call({"destroy", window.path});
}

}  // namespace zelvoth::test
