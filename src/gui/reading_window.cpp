/*
 * The window keeps a picture of the wall on a canvas above the reading text in a read-only text
 * widget, and redraws both from the form. The constructor puts a write trace on each field's value
 * holder and on the measured height. Each write calls schedule, which asks Tcl for a single idle
 * call while none is pending and the window exists; that call clears pending_ and runs refresh.
 * refresh reads the settings through record_ and walks them again only when they differ from those
 * last walked. It then fills the text and either the picture or a note. show builds and places the
 * window only when no Tcl window of its path exists.
 */
#include "reading_window.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <variant>

#include "beside_placement.h"
#include "form_fields.h"
#include "tk_screen_fit.h"
#include "toplevel.h"
#include "value_text.h"

namespace zelvoth {

namespace {

// The picture's colours, those of the printable preview's side view.
const char* fill_of(Paint paint) {
    // Each Paint gets a canvas fill colour; Paint::bed, and any value not listed, falls through to
    // the colour after the switch.
    switch (paint) {
        case Paint::base:
            return "#8c8c8c";
        case Paint::band_even:
            return "#b8d0ec";
        case Paint::band_odd:
            return "#f2d3a2";
        case Paint::band_more:
            return "#d0d0d0";
        case Paint::mark:
            return "#7b2cbf";
        case Paint::height:
            return "#c00000";
        case Paint::bed:
            break;
    }
    return "#222222";
}

// Only the two band paints get an outline; every other paint gets the empty string, which a Tk
// canvas takes as no outline.
const char* outline_of(Paint paint) {
    switch (paint) {
        case Paint::band_even:
            return "#6f8fb8";
        case Paint::band_odd:
            return "#b8925f";
        default:
            return "";
    }
}

// Runs a Tcl command and reads its result as an integer; a result that read_integer does not
// accept gives 0.
int whole(tk::Interp& tk, const tk::Words& words) {
    return static_cast<int>(read_integer(tk.call(words)).value_or(0));
}

}  // namespace

// window_ starts as a path only, the child "reading" of owner; the Tcl window itself is made later
// by build.
ReadingWindow::ReadingWindow(const tk::Widget& owner, Toplevel& form,
                             std::function<SettingClass()> record)
    : owner_(owner),
      form_(form),
      record_(std::move(record)),
      window_{owner.interp, owner.child_path("reading")} {
    // pending_ is cleared before refresh, so an edit made after this point can schedule the next
    // redraw.
    idle_command_ = tk::Command(*owner.interp, [this](const std::vector<std::string>&) {
        pending_.clear();
        refresh();
        return std::string();
    });
    // One callback serves every trace, so an edit only asks for a redraw and never redraws at
    // once.
    const auto edited = [this] { schedule(); };
    for (const FormField& field : form_fields()) {
        for (const FormWidget& widget : field.widgets) {
            // The holder is either a pointer to a member of Toplevel or std::monostate for a
            // widget with no value holder; only real members get a trace, kept in traces_.
            std::visit(
                [&](auto member) {
                    if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                        traces_.push_back((form_.*member).trace_write(edited));
                    }
                },
                widget.holder);
        }
    }
    // The measured height is not among form_fields, but it changes both the text and the height
    // line, so it is traced as well.
    traces_.push_back(form_.ent_Hmeasured_var.trace_write(edited));
}

// A pending idle call would run idle_command_, whose callback captures this object, so it is
// cancelled; a failure is swallowed because a destructor must not throw.
ReadingWindow::~ReadingWindow() {
    if (!pending_.empty()) {
        try {
            owner_.interp->call({"after", "cancel", pending_});
        } catch (const std::exception&) {
            // The interpreter is going; so is the idle call.
        }
    }
}

// Close and Escape destroy the window, so after either this gives false and the next show builds
// it afresh.
bool ReadingWindow::is_open() const {
    return owner_.interp->call({"winfo", "exists", window_.path}) == "1";
}

// build must come before refresh, which does nothing while the window is absent; place comes after
// refresh so the requested size it reads includes the text and picture just drawn.
void ReadingWindow::show() {
    tk::Interp& tk = *owner_.interp;
    const bool opening = !is_open();
    if (opening) {
        build();
    }
    refresh();
    if (opening) {
        place();
    }
    tk.call({"wm", "deiconify", window_.path});
    tk.call({"raise", window_.path});
    tk.call({"focus", window_.path + ".close"});
}

void ReadingWindow::settings_changed() {
    schedule();
}

// Returns early while an idle call is pending, so a burst of edits makes one redraw, and while the
// window is closed, since refresh would then do nothing.
void ReadingWindow::schedule() {
    if (!pending_.empty() || !is_open()) {
        return;
    }
    pending_ =
        owner_.interp->call({"after", "idle", tk::Word::list({idle_command_.name()})});
}

// The toplevel takes the ttk theme's background so the plain canvas and text match it, and it is
// withdrawn at once so it appears only after show has placed it.
void ReadingWindow::build() {
    tk::Interp& tk = *owner_.interp;
    const std::string& w = window_.path;
    const std::string background = tk.call({"ttk::style", "lookup", ".", "-background"});
    tk.call({"toplevel", w, "-background", background});
    tk.call({"wm", "withdraw", w});
    tk.call({"wm", "title", w, "Reading the print"});
    const std::string wall = w + ".wall";
    const std::string text = w + ".text";
    const std::string bar = w + ".scroll";
    const std::string close = w + ".close";
    // The canvas starts at one pixel square; show_picture and show_note set its real size, and a
    // zero highlight thickness keeps the focus ring out of that size.
    tk.call({"canvas", wall, "-background", background, "-highlightthickness", 0, "-width", 1,
             "-height", 1});
    tk.call({"text", text, "-width", 80, "-height", 32, "-wrap", "none", "-font", "TkFixedFont",
             "-yscrollcommand", tk::Word::list({bar, "set"})});
    tk.call({"ttk::scrollbar", bar, "-orient", "vertical", "-command",
             tk::Word::list({text, "yview"})});
    // The window's own path as a single word: destroying it closes it.
    tk.call({"ttk::button", close, "-text", "Close", "-command", tk::Word::list({"destroy", w})});
    // Row 0 holds the picture across both columns, row 1 the text and its scrollbar, row 2 the
    // Close button.
    tk.call({"grid", wall, "-row", 0, "-column", 0, "-columnspan", 2, "-sticky", "nw", "-pady",
             "1m"});
    tk.call({"grid", text, "-row", 1, "-column", 0, "-sticky", "news"});
    tk.call({"grid", bar, "-row", 1, "-column", 1, "-sticky", "ns"});
    tk.call({"grid", close, "-row", 2, "-column", 0, "-columnspan", 2, "-sticky", "e", "-padx",
             "3m", "-pady", "2m"});
    // Only the text gives way when the window is lower than its content.
    tk.call({"grid", "rowconfigure", w, 1, "-weight", 1});
    // Column 0 takes any extra width, so the text widens while the scrollbar keeps its own width.
    tk.call({"grid", "columnconfigure", w, 0, "-weight", 1});
    tk.call({"bind", w, "<Escape>", tk::Word::list({"destroy", w})});
    // The picture takes at most a third of the screen's height, so the
    // text keeps room below it.
    const ScreenRect area = tk::work_area(tk, w);
    // For example, a work area 1080 pixels high allows a picture at most 360 high.
    most_picture_height_ = (area.bottom - area.top) / 3.0;
}

void ReadingWindow::place() {
    tk::Interp& tk = *owner_.interp;
    const std::string& w = window_.path;
    const std::string owner = owner_.path;
    // Settles pending layout so the requested width and height read below are those of the filled
    // window.
    tk.call({"update", "idletasks"});
    const ScreenRect area = tk::work_area(tk, w);
    // This window's frame is taken to be the main window's, as the same
    // system draws both (the main window's menu bar makes it no smaller).
    const ScreenRect frame = tk::frame_margins(tk, owner);
    const int owner_x = whole(tk, {"winfo", "rootx", owner});
    const int owner_y = whole(tk, {"winfo", "rooty", owner});
    // The owner's outer rectangle is its inside widened by the frame margins; with rootx 100 and a
    // left margin of 4, the left edge is 96.
    const ScreenRect owner_frame{owner_x - frame.left, owner_y - frame.top,
                                 owner_x + whole(tk, {"winfo", "width", owner}) + frame.right,
                                 owner_y + whole(tk, {"winfo", "height", owner}) + frame.bottom};
    const int sides = frame.left + frame.right;
    const int ends = frame.top + frame.bottom;
    // The inside size is cut so the framed window fits the work area: a requested height of 1200
    // in an area 1040 high with margins of 30 and 8 gives 1002, and row 1's weight makes the text
    // give way.
    const int width = std::min(whole(tk, {"winfo", "reqwidth", w}), area.right - area.left - sides);
    const int height =
        std::min(whole(tk, {"winfo", "reqheight", w}), area.bottom - area.top - ends);
    // beside_or_over works with outer sizes, so the margins are added back; the geometry then
    // takes the inner size and the chosen position.
    const WindowPosition at =
        beside_or_over(owner_frame, width + sides, height + ends, area);
    tk.call({"wm", "geometry", w,
             std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(at.x) +
                 "+" + std::to_string(at.y)});
}

void ReadingWindow::refresh() {
    if (!is_open()) {
        return;
    }
    SettingClass config;
    try {
        config = record_();
    } catch (const std::exception& unreadable) {
        // Both are dropped together, so walk_ is present only with walked_config_, which the
        // comparison below dereferences.
        walked_config_.reset();
        walk_.reset();
        const std::string note = "The form has a field that does not read: " +
                                 std::string(unreadable.what()) +
                                 ". Correct it and this window shows the print again.";
        show_note(note);
        show_text(note + "\n");
        return;
    }
    // The program is walked again only when the settings change, not for
    // a new height.
    if (!walk_ || !(*walked_config_ == config)) {
        walk_ = walk_for_reading(config);
        walked_config_ = config;
    }
    // The height goes on as the raw text of the field.
    const std::string height = form_.ent_Hmeasured_var.get();
    show_text(reading_the_print(config, *walk_, height));
    if (!walk_->figures) {
        show_note("No picture: these settings make no program.");
    } else {
        show_picture(measured_height_line(config, *walk_, height));
    }
}

void ReadingWindow::show_text(const std::string& text) {
    tk::Interp& tk = *owner_.interp;
    const std::string view = window_.path + ".text";
    // The reader keeps their place in the text while it follows the form.
    const tk::Word first = tk.result_of({view, "yview"}).items().at(0);
    // The widget must be normal to take the edit and is disabled again so the user cannot type
    // into it.
    tk.call({view, "configure", "-state", "normal"});
    tk.call({view, "delete", "1.0", "end"});
    tk.call({view, "insert", "1.0", text});
    tk.call({view, "configure", "-state", "disabled"});
    tk.call({view, "yview", "moveto", first});
}

// The picture is as wide as the text and its scrollbar together. Line height and text widths are
// measured in TkDefaultFont, the font the canvas texts use.
PictureRoom ReadingWindow::picture_room() const {
    tk::Interp& tk = *owner_.interp;
    PictureRoom room;
    room.width = whole(tk, {"winfo", "reqwidth", window_.path + ".text"}) +
                 whole(tk, {"winfo", "reqwidth", window_.path + ".scroll"});
    room.most_height = most_picture_height_;
    room.line_height = whole(tk, {"font", "metrics", "TkDefaultFont", "-linespace"});
    room.text_width = [&tk](std::string_view text) {
        return static_cast<double>(whole(tk, {"font", "measure", "TkDefaultFont", text}));
    };
    return room;
}

// Each note text wraps at the picture width less its x, so it stays inside the canvas.
void ReadingWindow::show_note(const std::string& note) {
    const PictureRoom room = picture_room();
    WallPicture picture = note_picture(note, room);
    tk::Interp& tk = *owner_.interp;
    const std::string canvas = window_.path + ".wall";
    tk.call({canvas, "delete", "all"});
    tk.call({canvas, "configure", "-width", picture.width, "-height", picture.height});
    for (const PictureText& t : picture.texts) {
        tk.call({canvas, "create", "text", t.x, t.y, "-text", t.text, "-anchor", "w", "-fill",
                 fill_of(t.paint), "-font", "TkDefaultFont", "-width", picture.width - t.x});
    }
}

// Rectangles, then lines, then texts are created in that order, and the canvas stacks later items
// above earlier ones. The height line is drawn two pixels wide, and the tags set the items apart.
void ReadingWindow::show_picture(const std::optional<HeightLine>& height) {
    const WallPicture picture = lay_out_wall_picture(walk_->drawing, height, picture_room());
    tk::Interp& tk = *owner_.interp;
    const std::string canvas = window_.path + ".wall";
    tk.call({canvas, "delete", "all"});
    tk.call({canvas, "configure", "-width", picture.width, "-height", picture.height});
    for (const PictureRect& r : picture.rects) {
        tk.call({canvas, "create", "rectangle", r.x0, r.y0, r.x1, r.y1, "-fill", fill_of(r.paint),
                 "-outline", outline_of(r.paint), "-tags", "wall"});
    }
    for (const PictureLine& l : picture.lines) {
        tk.call({canvas, "create", "line", l.x0, l.y0, l.x1, l.y1, "-fill", fill_of(l.paint),
                 "-width", l.paint == Paint::height ? 2 : 1, "-tags",
                 l.paint == Paint::height ? "height" : "bed"});
    }
    for (const PictureText& t : picture.texts) {
        tk.call({canvas, "create", "text", t.x, t.y, "-text", t.text, "-anchor", "w", "-fill",
                 fill_of(t.paint), "-font", "TkDefaultFont", "-tags",
                 t.paint == Paint::height ? "height" : "label"});
    }
}

}  // namespace zelvoth
