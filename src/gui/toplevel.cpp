#include "toplevel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "form_colours.h"
#include "widget_kinds.h"

namespace zelvoth {

namespace {

// Tk's scaling is pixels per point. Taken as whole dots per inch, a screen
// that is nominally 96 dpi scales by exactly 1 even though its size in
// millimetres was rounded.
double screen_pixel_scale(tk::Interp& tk) {
    const std::optional<double> per_point = tk.result_of({"tk", "scaling"}).real();
    if (!per_point || !(*per_point > 0.0)) {
        return 1.0;
    }
    return std::max(1.0, std::round(*per_point * 72.0)) / 96.0;
}

}  // namespace

Toplevel::Toplevel(const tk::Widget& top)
    : style{top.interp},
      tk_(*top.interp),
      pixel_scale_(screen_pixel_scale(*top.interp)),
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
    tk_.call({"wm", "geometry", top_.path,
              std::to_string(scaled(620)) + "x" + std::to_string(scaled(400)) + "+" +
                  std::to_string(scaled(400)) + "+" + std::to_string(scaled(250))});
    tk_.call({"wm", "minsize", top_.path, scaled(130), scaled(10)});
    tk_.call({"wm", "maxsize", top_.path, scaled(2948), scaled(1181)});
    tk_.call({"wm", "resizable", top_.path, 0, 0});
    top_.configure({"-background", colour::kBackground, "-highlightbackground", colour::kBackground,
                    "-highlightcolor", colour::kHighlight});

    build_pattern_config();
    build_machine_config();
    build_print_config();
    build_buttons_and_k_row();
}

int Toplevel::scaled(int pixels) const {
    return static_cast<int>(std::lround(pixels * pixel_scale_));
}

Extent Toplevel::px(int pixels) const {
    return {Extent::Unit::pixels, static_cast<double>(scaled(pixels))};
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
