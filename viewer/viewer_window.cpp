/*
 * Builds the controls, turns their settings into calls on the scene and keeps the picture current.
 * A change goes to the scene first; Redraw then marks the picture stale and queues a draw, and
 * that draw has Picture render it. One timeout plays the epoch forward and another waits for
 * movement to stop; while either is pending, pictures are rendered as moving frames. ShowEpoch
 * sets the epoch number from the scene's text, so callers that need its fraction put it back
 * afterwards. The controls must exist before their signals are connected.
 */
#include "viewer/viewer_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vazivirire1::viewer {

namespace {

constexpr const char* Title = "Sky Viewer";
constexpr int StartWidth = 1000;
constexpr int StartHeight = 720;

GtkWidget* Row() {
#if GTK_CHECK_VERSION(3, 0, 0)
  return gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
#else
  return gtk_hbox_new(FALSE, 6);
#endif
}

GtkWidget* Column() {
#if GTK_CHECK_VERSION(3, 0, 0)
  return gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
#else
  return gtk_vbox_new(FALSE, 4);
#endif
}

GtkWidget* Slider() {
#if GTK_CHECK_VERSION(3, 0, 0)
  return gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, FirstEpoch, LastEpoch, 100);
#else
  return gtk_hscale_new_with_range(FirstEpoch, LastEpoch, 100);
#endif
}

// The name a screen reader, and the tests, find a control by.
void Name(GtkWidget* widget, const char* name) {
  atk_object_set_name(gtk_widget_get_accessible(widget), name);
}

GtkWidget* Entry(const char* name, const std::string& text, int chars) {
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
  gtk_entry_set_width_chars(GTK_ENTRY(entry), chars);
  Name(entry, name);
  return entry;
}

void Pack(GtkWidget* box, GtkWidget* child, bool expand = false) {
  gtk_box_pack_start(GTK_BOX(box), child, expand ? TRUE : FALSE, expand ? TRUE : FALSE, 0);
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

std::vector<std::string> SplitAbbreviations(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The added blank ends the last word, so it is pushed like the others. Separators in a row give
  // no empty words: "Ori, UMa" pushes Ori at the comma, nothing at the blank after it, and UMa at
  // the added blank.
  for (const char c : text + " ") {
    if (c == ' ' || c == ',' || c == '\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

ViewerWindow::ViewerWindow(const cli::ViewRequest& request) {
  scene_ = std::make_unique<SkyScene>(
      LoadSkyData(request.figure, request.catalogue, request.figureForm));
  epoch_ = scene_->Epoch();
  Build();
  // ChooseView reads the selection back from this field, so it has to be filled before the view
  // choice is set below.
  gtk_entry_set_text(GTK_ENTRY(constellations_), Joined(request.selection).c_str());
  Connect();
  const std::vector<std::string>& problems = scene_->Data().problems;
  if (!problems.empty()) {
    Say(problems.size() == 1 ? problems.front()
                             : problems.front() + " (and " + std::to_string(problems.size() - 1) +
                                   " more problems)");
  }
  if (!request.selection.empty()) {
    gtk_combo_box_set_active(GTK_COMBO_BOX(viewChoice_), 1);  // runs ChooseView
  }
  ShowEpoch(request.epoch);
  // The keys act on the chart from the start, not on the first text field.
  gtk_window_set_focus(GTK_WINDOW(window_), drawing_);
  gtk_widget_show_all(window_);
}

// Both timeouts carry a pointer to this object, so they must not stay in the main loop after it is
// gone.
ViewerWindow::~ViewerWindow() {
  if (timer_ != 0) g_source_remove(timer_);
  if (settle_ != 0) g_source_remove(settle_);
}

void ViewerWindow::Build() {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window_), Title);
  gtk_window_set_default_size(GTK_WINDOW(window_), StartWidth, StartHeight);
  GtkWidget* column = Column();
  gtk_container_set_border_width(GTK_CONTAINER(column), 6);
  gtk_container_add(GTK_CONTAINER(window_), column);

  GtkWidget* epochRow = Row();
  Pack(epochRow, gtk_label_new("Epoch"));
  epochEntry_ = Entry("Epoch", scene_->EpochText(), 10);
  Pack(epochRow, epochEntry_);
  slider_ = Slider();
  gtk_scale_set_draw_value(GTK_SCALE(slider_), FALSE);
  gtk_range_set_value(GTK_RANGE(slider_), epoch_);
  Name(slider_, "Epoch slider");
  Pack(epochRow, slider_, true);
  Pack(column, epochRow);

  GtkWidget* controls = Row();
  play_ = gtk_toggle_button_new_with_label("Play");
  Name(play_, "Play");
  Pack(controls, play_);
  Pack(controls, gtk_label_new("Speed"));
  speed_ = gtk_spin_button_new_with_range(LeastSpeed, MostSpeed, 100);
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(speed_), StartSpeed);
  Name(speed_, "Speed");
  Pack(controls, speed_);
  Pack(controls, gtk_label_new("years per second"));
  viewChoice_ = gtk_combo_box_text_new();
  // The order counts: ChooseView and Connect take entry 1 to mean the constellation view.
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(viewChoice_), "Whole sky");
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(viewChoice_), "Constellations");
  gtk_combo_box_set_active(GTK_COMBO_BOX(viewChoice_), 0);
  Name(viewChoice_, "View");
  Pack(controls, viewChoice_);
  constellations_ = Entry("Constellations", "", 12);
  Pack(controls, constellations_);
  tracks_ = gtk_check_button_new_with_label("Tracks from");
  Name(tracks_, "Tracks");
  Pack(controls, tracks_);
  tracksFrom_ = Entry("Tracks from", "-100000", 8);
  Pack(controls, tracksFrom_);
  saveName_ = Entry("Save as", "sky.png", 12);
  GtkWidget* save = gtk_button_new_with_label("Save");
  Name(save, "Save");
  g_signal_connect_swapped(save, "clicked", G_CALLBACK(+[](ViewerWindow* w) { w->Save(); }), this);
  Pack(controls, saveName_);
  Pack(controls, save);
  Pack(column, controls);

  drawing_ = gtk_drawing_area_new();
  // A drawing area takes neither focus nor pointer events by default. Without these two calls a
  // click could not give it the focus, and dragging, the wheel and the star label would get no
  // events.
  gtk_widget_set_can_focus(drawing_, TRUE);
  gtk_widget_add_events(drawing_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                      GDK_POINTER_MOTION_MASK | GDK_SCROLL_MASK |
                                      GDK_KEY_PRESS_MASK);
  Name(drawing_, "Sky chart");
  Pack(column, drawing_, true);

  GtkWidget* statusRow = Row();
  starInfo_ = gtk_label_new("");
  Name(starInfo_, "Star");
  Pack(statusRow, starInfo_);
  message_ = gtk_label_new("");
  gtk_label_set_selectable(GTK_LABEL(message_), FALSE);
  Name(message_, "Message");
  gtk_box_pack_end(GTK_BOX(statusRow), message_, FALSE, FALSE, 0);
  Pack(column, statusRow);
}

void ViewerWindow::Say(const std::string& message) {
  gtk_label_set_text(GTK_LABEL(message_), message.c_str());
}

// With the handler live, setting the slider would run OnSlid, which rewrites the epoch as whole
// years and marks a move. An epoch beyond the slider's range would even be pulled back to its end.
void ViewerWindow::SetSliderQuietly(double epoch) {
  g_signal_handler_block(slider_, sliderHandler_);
  gtk_range_set_value(GTK_RANGE(slider_), epoch);
  g_signal_handler_unblock(slider_, sliderHandler_);
}

void ViewerWindow::ShowEpoch(const std::string& text) {
  try {
    // On failure nothing below runs: the field keeps the typed text for correction, and the epoch,
    // slider and picture stay as they were.
    scene_->SetEpoch(text);
  } catch (const std::runtime_error& failure) {
    Say(failure.what());
    return;
  }
  epoch_ = scene_->Epoch();
  if (text != gtk_entry_get_text(GTK_ENTRY(epochEntry_))) {
    gtk_entry_set_text(GTK_ENTRY(epochEntry_), text.c_str());
  }
  SetSliderQuietly(epoch_);
  Redraw();
}

void ViewerWindow::StepEpoch(double years) {
  // A step stops at the slider's ends: from 199950, a step of 100 gives 200000.
  const double target = std::clamp(epoch_ + years, FirstEpoch, LastEpoch);
  Moved();
  ShowEpoch(WholeYearsText(target));
  epoch_ = target;
}

void ViewerWindow::SetPlaying(bool playing) {
  // Setting the button below emits its toggled signal, which calls this method again; that second
  // call finds the timer already in the wanted state and ends here.
  if (playing == (timer_ != 0)) return;
  if (playing) {
    if (epoch_ >= LastEpoch) ShowEpoch(WholeYearsText(FirstEpoch));  // from the start again
    // Play time counts from now; an older tick would make the first frame leap over the pause.
    lastTick_ = g_get_monotonic_time();
    timer_ = g_timeout_add(
        16, +[](gpointer self) { return static_cast<ViewerWindow*>(self)->Tick() ? 1 : 0; }, this);
  } else {
    g_source_remove(timer_);
    timer_ = 0;
    Redraw();  // the still picture, as the chart draws it
  }
  if ((gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(play_)) != FALSE) != playing) {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(play_), playing ? TRUE : FALSE);
  }
}

// Advances by measured time instead of a fixed step, so the speed holds when frames are slow: at
// 1000 years per second, a gap of 16 ms gives 16 years and one of 50 ms gives 50. Returning false
// removes the timeout.
bool ViewerWindow::Tick() {
  const gint64 now = g_get_monotonic_time();
  const double seconds = static_cast<double>(now - lastTick_) / G_USEC_PER_SEC;
  lastTick_ = now;
  const double speed = gtk_spin_button_get_value(GTK_SPIN_BUTTON(speed_));
  const double target = std::min(epoch_ + speed * seconds, LastEpoch);
  const std::string text = WholeYearsText(target);
  ShowEpoch(text);
  // ShowEpoch has just set the rounded epoch. At 1 year per second a tick adds about 0.016 years,
  // which rounding would drop again, and the epoch would stand still.
  epoch_ = target;
  if (scene_->EpochText() != text || target >= LastEpoch) {  // the end, or a failure
    timer_ = 0;
    SetPlaying(false);
    return false;
  }
  return true;
}

void ViewerWindow::ChooseView() {
  const bool constellations = gtk_combo_box_get_active(GTK_COMBO_BOX(viewChoice_)) == 1;
  std::vector<std::string> selection;
  if (constellations) {
    selection = SplitAbbreviations(gtk_entry_get_text(GTK_ENTRY(constellations_)));
    if (selection.empty()) {
      Say("Type the constellations to show, such as Ori UMa");
      // Blocked because the change would run ChooseView again, and its empty message would wipe
      // out the hint just shown.
      g_signal_handler_block(viewChoice_, viewHandler_);
      gtk_combo_box_set_active(GTK_COMBO_BOX(viewChoice_), 0);
      g_signal_handler_unblock(viewChoice_, viewHandler_);
      return;
    }
  }
  try {
    scene_->SetSelection(selection);
  } catch (const std::runtime_error& failure) {
    Say(failure.what());
    return;
  }
  Say("");
  Redraw();
}

void ViewerWindow::ChooseTracks() {
  std::optional<std::string> from;
  if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(tracks_)) != FALSE) {
    from = gtk_entry_get_text(GTK_ENTRY(tracksFrom_));
  }
  try {
    scene_->SetTracksFrom(from);
  } catch (const std::runtime_error& failure) {
    Say(failure.what());
    return;
  }
  Say("");
  Redraw();
}

void ViewerWindow::Save() {
  const std::string name = gtk_entry_get_text(GTK_ENTRY(saveName_));
  // The name's ending picks the format, and another ending stops the save before anything is
  // written.
  const std::optional<chart::PictureFormat> format = chart::PictureFormatOf(name);
  if (!format) {
    Say("Save as needs a file name ending in .png or .svg");
    return;
  }
  GtkAllocation size;
  gtk_widget_get_allocation(drawing_, &size);
  try {
    scene_->Write(name, *format, size.width, size.height);
  } catch (const std::runtime_error& failure) {
    Say(name + ": " + failure.what());
    return;
  }
  Say("Saved " + name);
}

void ViewerWindow::ZoomBy(double factor) {
  scene_->Zoom(factor);
  Moved();
  Redraw();
}

void ViewerWindow::DragTo(double x, double y) {
  scene_->Move(x - dragX_, y - dragY_);
  // The next motion is measured from here, so the parts add up to the whole drag: going from 10 to
  // 13 to 18 moves by 3 and then by 5.
  dragX_ = x;
  dragY_ = y;
  Moved();
  Redraw();
}

void ViewerWindow::ShowStarAt(double x, double y) {
  const std::optional<chart::ChartStar> star = scene_->StarAt(x, y);
  gtk_label_set_text(GTK_LABEL(starInfo_),
                     star ? StarText(*star, scene_->EpochText()).c_str() : "");
}

void ViewerWindow::Moved() {
  lastMove_ = g_get_monotonic_time();
  // One timeout serves a whole run of moves; later moves just renew the time that Settle checks.
  if (settle_ != 0) return;
  settle_ = g_timeout_add(
      SettleMilliseconds,
      +[](gpointer self) { return static_cast<ViewerWindow*>(self)->Settle() ? 1 : 0; }, this);
}

bool ViewerWindow::Settle() {
  // Returning true keeps the timeout repeating. If the last move came 100 ms after the start, the
  // firing at 250 ms sees 150 and waits on, and the one at 500 ms sees 400 and settles.
  if (g_get_monotonic_time() - lastMove_ < gint64{SettleMilliseconds} * 1000) return true;
  settle_ = 0;
  Redraw();
  return false;
}

// Renders nothing itself, so several changes before the next draw cost one rendering.
void ViewerWindow::Redraw() {
  pictureStale_ = true;
  gtk_widget_queue_draw(drawing_);
}

cairo_surface_t* ViewerWindow::Picture() {
  GtkAllocation size;
  gtk_widget_get_allocation(drawing_, &size);
  // A resize replaces the surface, and the new one has no content yet, so it is marked stale. An
  // allocation of 0 still gets a surface of 1 pixel.
  if (!picture_ || cairo_image_surface_get_width(picture_.get()) != size.width ||
      cairo_image_surface_get_height(picture_.get()) != size.height) {
    picture_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(size.width, 1),
                                              std::max(size.height, 1)));
    pictureStale_ = true;
  }
  if (pictureStale_) {
    scene_->Render(picture_.get(), Moving());
    pictureStale_ = false;
  }
  // The surface stays owned by this object, and a later resize frees it, so callers should not
  // keep the pointer.
  return picture_.get();
}

}  // namespace vazivirire1::viewer
