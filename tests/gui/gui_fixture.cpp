#include "gui_fixture.h"

namespace zelvoth::test {
namespace {

std::vector<std::string>& reports() {
    static std::vector<std::string> collected;
    return collected;
}

}  // namespace

const tk::Interp& test_interp() {
    static const std::unique_ptr<tk::Interp> interp = [] {
        auto made = std::make_unique<tk::Interp>();
        made->set_report_hook([](const std::string& report) { reports().push_back(report); });
        made->call({"wm", "withdraw", "."});
        return made;
    }();
    return *interp;
}

std::vector<std::string> take_reports() {
    std::vector<std::string> taken;
    taken.swap(reports());
    return taken;
}

FormWindow::FormWindow(bool with_live_checks) {
    const tk::Interp& interp = test_interp();
    window = {&interp, "." + interp.unique_name("form")};
    interp.call({"toplevel", window.path});
    form = std::make_unique<Toplevel>(window);
    if (with_live_checks) form->attach();
}

FormWindow::~FormWindow() {
    form.reset();
    window.interp->call({"destroy", window.path});
}

}  // namespace zelvoth::test
