// The launcher window, built with FLTK: two framed groups of pickers and
// the "Launch Game" / "Exit" buttons. Every pick goes into var at once
// (gLauncherChoices.cpp holds what each pick does).
#include "shell/gLauncher.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "shell/gGlobals.h"

namespace {

// Layout, in pixels: the window is 250 wide and as tall as its contents.
constexpr int kWidth = 250;
constexpr int kMargin = 10;
constexpr int kPad = 8;          // inside a frame
constexpr int kCaption = 22;     // a frame's label row
constexpr int kRow = 25;         // one chooser, check box or button
constexpr int kGap = 5;

// Where the event loop stands; reset by each run of the launcher.
struct LauncherRun {
    bool finish;
    bool exitRequested;
};
LauncherRun run;

volatile std::sig_atomic_t breakSignal = 0;
void onBreak(int) { breakSignal = 1; }

Fl_Window* launcherWindow = nullptr;

// A chooser's item list leaves with the keyboard: without a window manager
// to hand it back, the next keys would reach no window at all. The
// launcher takes it back once the list has gone.
void reclaimKeyboard(void*) {
    if (launcherWindow && launcherWindow->shown() && launcherWindow->visible())
        XSetInputFocus(fl_display, fl_xid(launcherWindow), RevertToParent, CurrentTime);
}
void afterPick() { Fl::add_timeout(0.0, reclaimKeyboard); }

void onResolution(Fl_Widget* w, void*) {
    chooseResolution(static_cast<Fl_Choice*>(w)->value());
    afterPick();
}
void onDepth(Fl_Widget* w, void*) {
    chooseDepth(static_cast<Fl_Choice*>(w)->value());
    afterPick();
}
void onViewDistance(Fl_Widget* w, void*) {
    chooseViewDistance(static_cast<Fl_Choice*>(w)->value());
    afterPick();
}
void onFullscreen(Fl_Widget* w, void*) { chooseFullscreen(static_cast<Fl_Check_Button*>(w)->value()); }
void onLaunch(Fl_Widget*, void*) { run.finish = true; }
void onExit(Fl_Widget*, void*) {
    run.finish = true;
    run.exitRequested = true;
}
// The window's close request starts the game as "Launch Game" does. FLTK
// also calls this for Escape, which is not a close request: ignored.
void onClose(Fl_Widget*, void*) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    run.finish = true;
}

// Return launches whatever has the keyboard focus (a chooser, the check
// box, Exit): the key is taken before a widget can use it to move the
// focus on. An open item list holds the grab and keeps Return for taking
// its item.
int dispatchEvent(int event, Fl_Window* w) {
    if ((event == FL_KEYBOARD || event == FL_SHORTCUT) && w == launcherWindow && !Fl::grab() &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
        run.finish = true;
        return 1;
    }
    return Fl::handle_(event, w);
}

Fl_Group* framedGroup(int y, int h, const char* label) {
    Fl_Group* g = new Fl_Group(kMargin, y, kWidth - 2 * kMargin, h, label);
    g->box(FL_ENGRAVED_BOX);
    g->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
    g->labelfont(FL_BOLD);
    return g;
}

Fl_Choice* chooser(int y, const char* const* labels, int stored, Fl_Callback* cb) {
    Fl_Choice* c = new Fl_Choice(kMargin + kPad, y, kWidth - 2 * (kMargin + kPad), kRow);
    // Items set directly: Fl_Menu_::add would read '/', '&' and '_' in a
    // label as menu syntax.
    std::vector<Fl_Menu_Item> items;
    for (int i = 0; labels[i]; i++) items.push_back(Fl_Menu_Item{labels[i], 0, nullptr, nullptr, 0, 0, 0, 0, 0});
    items.push_back(Fl_Menu_Item{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0});
    c->copy(items.data());
    c->value(launcherShownItem(stored, labels));
    c->callback(cb);
    c->when(FL_WHEN_RELEASE);
    return c;
}

// Builds the window with the stored choices preselected.
Fl_Window* buildWindow() {
    const int screenH = kCaption + 3 * kRow + 2 * kGap + kPad;
    const int viewH = kCaption + kRow + kPad;
    const int height = kMargin + screenH + kMargin + viewH + kMargin + kRow + kMargin;
    Fl_Window* win = new Fl_Window(kWidth, height, "Quarrion Launcher");
    int y = kMargin;

    Fl_Group* screen = framedGroup(y, screenH, "Screen");
    int row = y + kCaption;
    chooser(row, resolutionLabels, var.resolutionChoice, onResolution);
    row += kRow + kGap;
    chooser(row, depthLabels, var.depthChoice, onDepth);
    row += kRow + kGap;
    Fl_Check_Button* full = new Fl_Check_Button(kMargin + kPad, row, kWidth - 2 * (kMargin + kPad),
                                                kRow, "Fullscreen");
    full->value(var.fullscreenChoice != 0);
    full->callback(onFullscreen);
    full->when(FL_WHEN_RELEASE);
    screen->end();
    y += screenH + kMargin;

    Fl_Group* view = framedGroup(y, viewH, "View Distance");
    chooser(y + kCaption, chunkviewLabels, var.viewDistanceChoice, onViewDistance);
    view->end();
    y += viewH + kMargin;

    const int launchW = 130;  // room for the label and the Return mark
    const int exitW = kWidth - 3 * kMargin - launchW;
    Fl_Group* buttons = new Fl_Group(kMargin, y, kWidth - 2 * kMargin, kRow);
    // The default button: Return launches.
    Fl_Return_Button* launch = new Fl_Return_Button(kMargin, y, launchW, kRow, "Launch Game");
    launch->callback(onLaunch);
    Fl_Button* quitButton = new Fl_Button(2 * kMargin + launchW, y, exitW, kRow, "Exit");
    quitButton->callback(onExit);
    buttons->end();

    win->end();
    win->callback(onClose);
    win->position((Fl::w() - kWidth) / 2, (Fl::h() - height) / 2);
    return win;
}

// Asks the window manager for a movable window without a close button.
void dropCloseButton(Fl_Window* win) {
    struct {
        unsigned long flags, functions, decorations;
        long inputMode;
        unsigned long status;
    } hints = {1 | 2, 4 | 8, 2 | 8 | 32, 0, 0};  // functions + decorations: move, minimise; border, title, minimise
    Atom atom = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, fl_xid(win), atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
}

// FLTK ends the program when it cannot open the display, so the display
// is opened here first and handed over. The connection stays open: an X
// server may reset when its last client leaves.
bool openToolkit() {
    if (fl_display) return true;
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return false;
    fl_open_display(dpy);
    return true;
}

}  // namespace

int doLauncher() {
    if (!openToolkit()) return 0;
    run = LauncherRun{};
    Fl_Window* win = buildWindow();
    applyLauncherChoices();

    struct sigaction onInt = {}, previous = {};
    onInt.sa_handler = onBreak;
    sigemptyset(&onInt.sa_mask);
    breakSignal = 0;
    sigaction(SIGINT, &onInt, &previous);

    launcherWindow = win;
    Fl_Event_Dispatch previousDispatch = Fl::event_dispatch();
    Fl::event_dispatch(dispatchEvent);
    win->show();
    dropCloseButton(win);
    // A break signal (Ctrl-C) ends the wait as "Launch Game" does; the
    // timeout bounds the wait if it lands just before Fl::wait.
    while (!run.finish && !breakSignal) Fl::wait(0.25);
    sigaction(SIGINT, &previous, nullptr);
    Fl::event_dispatch(previousDispatch);
    launcherWindow = nullptr;

    win->hide();
    delete win;
    Fl::check();  // let the server take the window down before the game's opens
    if (run.exitRequested) std::exit(0);
    return 1;
}
