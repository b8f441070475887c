#include "toplevel.h"

#include "form_colours.h"

namespace zelvoth {

Toplevel::Toplevel(const tk::Widget& top)
    : style{top.interp},
      tk_(*top.interp),
      top_(top),
      fonts_(form_fonts(*top.interp)),
      key_filter_(*top.interp) {
    if (tk_.call({"tk", "windowingsystem"}) == "win32") {
        style.theme_use("winnative");
    }
    style.configure(".", {"-background", colour::kBackground, "-foreground", colour::kText, "-font",
                          "TkDefaultFont"});
    style.map(".", "-background",
              {"selected", colour::kBackground, "active", colour::kActiveBackground});

    tk_.call({"wm", "title", top_.path, "Zelvoth"});
    tk_.call({"wm", "geometry", top_.path, "620x400+400+250"});
    tk_.call({"wm", "minsize", top_.path, 130, 10});
    tk_.call({"wm", "maxsize", top_.path, 2948, 1181});
    tk_.call({"wm", "resizable", top_.path, 0, 0});
    top_.configure({"-background", colour::kBackground, "-highlightbackground", colour::kBackground,
                    "-highlightcolor", colour::kHighlight});

    build_pattern_config();
    build_machine_config();
    build_print_config();
    build_buttons_and_k_row();
}

tk::StringVar Toplevel::entry_holder(const tk::Widget& entry) {
    entries_.push_back(&entry);
    tk::StringVar holder(tk_);
    entry.configure({"-textvariable", holder.name()});
    return holder;
}

void Toplevel::add_key_filter(const tk::Widget& entry) {
    key_filter_.attach(entry);
}

void Toplevel::register_validator() {
    for (const tk::Widget* entry : entries_) {
        add_key_filter(*entry);
    }
}

}  // namespace zelvoth
