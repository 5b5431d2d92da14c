/*
 * Runs the viewer's window: it turns what is typed, pressed, slid, played or dragged into changes
 * of the SkyScene it owns. A change that can fail goes to a scene setter through Tried, which
 * shows a failure as a message; a successful one ends in Redraw, which marks the picture stale,
 * and the next paint renders it in Picture. Load fetches the controls before it connects handlers,
 * then calls Start. quiet_ marks changes of controls made by the code itself. Playing runs on a
 * timer whose Tick also feeds a recording, and a second timer, settle_, brings the still picture
 * after a movement.
 */
#include "viewer/viewer_form.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "chart/constellation_list.h"
#include "chart/sky_of_date.h"
#include "viewer/viewer_texts.h"

namespace vazivirire1::viewer {

namespace {

// The constellation field's text for a selection.
std::string ListText(const std::vector<std::string>& abbreviations) {
  std::string text;
  for (const std::string& abbreviation : abbreviations) {
    text += (text.empty() ? "" : ",") + abbreviation;
  }
  return text;
}

// The view choice's item of the observer's hemisphere.
constexpr int HemisphereView = 2;

// The HIP number of each catalogue star by HR number; none when the
// catalogue does not read (the figures say why).
std::vector<std::int32_t> HipNumbers(const std::string& catalogue) {
  std::vector<std::int32_t> numbers;
  const auto table = std::make_unique<StarTable>();
  try {
    LoadStarCatalogue(*table, catalogue, nullptr, nullptr, &numbers);
  } catch (const std::runtime_error&) {
    // The load may fail after filling part of the table; once emptied, every lookup in ShowStar
    // gives 0.
    numbers.clear();
  }
  return numbers;
}

}  // namespace

// Takes the nearest listed speed strictly beyond the present one, which relies on Speeds rising.
// Were 10 and 100 neighbours in it, 50 would go up to 100 and down to 10. Past the last or first
// entry the speed stays as it is rather than jumping back into the list.
double NextSpeed(double speed, int direction) {
  if (direction > 0) {
    for (const double s : Speeds) {
      if (s > speed) return s;
    }
    return std::max(speed, Speeds[std::size(Speeds) - 1]);
  }
  for (auto s = std::rbegin(Speeds); s != std::rend(Speeds); ++s) {
    if (*s < speed) return *s;
  }
  return std::min(speed, Speeds[0]);
}

// Needs no controls yet: it reads the files and leaves the scene at its default epoch. Start
// applies the request's view, sky and epoch once Load has fetched the controls.
TViewerForm::TViewerForm(const chart::SkyRequest& request, video::VideoLibrary videoLibrary)
    : request_(request),
      scene_(std::make_unique<SkyScene>(
          LoadSkyData(request.figure, request.catalogue, request.figureForm))),
      hipNumbers_(HipNumbers(request.catalogue)),
      videoLibrary_(videoLibrary) {
  epoch_ = scene_->Epoch();
}

// Both timers call back with this, so they must not outlive the form. StopRecording gets false
// here so that it sets no message and no button.
TViewerForm::~TViewerForm() {
  if (timer_ != 0) g_source_remove(timer_);
  if (settle_ != 0) g_source_remove(settle_);
  if (recording_) StopRecording(false);  // what was recorded until the window closed
}

void TViewerForm::Load() {
  LoadDescription("TViewerForm", "ViewerForm");
  epochEdit = Control<GtkEntry>("EpochEdit", GTK_TYPE_ENTRY);
  eraLabel = Control<GtkLabel>("EraLabel", GTK_TYPE_LABEL);
  epochSlider = Control<GtkRange>("EpochSlider", GTK_TYPE_RANGE);
  playButton = Control<GtkToggleButton>("PlayButton", GTK_TYPE_TOGGLE_BUTTON);
  recordButton = Control<GtkToggleButton>("RecordButton", GTK_TYPE_TOGGLE_BUTTON);
  speedEdit = Control<GtkSpinButton>("SpeedEdit", GTK_TYPE_SPIN_BUTTON);
  viewChoice = Control<GtkComboBox>("ViewChoice", GTK_TYPE_COMBO_BOX);
  constellationsEdit = Control<GtkEntry>("ConstellationsEdit", GTK_TYPE_ENTRY);
  frameChoice = Control<GtkComboBox>("FrameChoice", GTK_TYPE_COMBO_BOX);
  latitudeEdit = Control<GtkEntry>("LatitudeEdit", GTK_TYPE_ENTRY);
  siderealEdit = Control<GtkEntry>("SiderealEdit", GTK_TYPE_ENTRY);
  tracksCheck = Control<GtkToggleButton>("TracksCheck", GTK_TYPE_TOGGLE_BUTTON);
  tracksFromEdit = Control<GtkEntry>("TracksFromEdit", GTK_TYPE_ENTRY);
  saveNameEdit = Control<GtkEntry>("SaveNameEdit", GTK_TYPE_ENTRY);
  skyChart = Control<GtkWidget>("SkyChart", GTK_TYPE_DRAWING_AREA);
  starLabel = Control<GtkLabel>("StarLabel", GTK_TYPE_LABEL);
  messageLabel = Control<GtkLabel>("MessageLabel", GTK_TYPE_LABEL);
  problemsExpander = Control<GtkExpander>("ProblemsExpander", GTK_TYPE_EXPANDER);
  problemRows = Control<GtkListStore>("ProblemRows", GTK_TYPE_LIST_STORE);
  SetViewQuietly(0);
  SetFrameQuietly(0);
  ConnectHandlers({
      {"EpochEditActivate",
       [this](GtkWidget*) {
         // Cleared first, so that a message from ShowEpoch stays visible.
         Say("");
         ShowEpoch(gtk_entry_get_text(epochEdit));
       }},
      {"EpochSliderChange",
       [this](GtkWidget*) {
         if (quiet_) return;
         Moved();
         ShowEpoch(WholeYearsText(gtk_range_get_value(epochSlider)));
       }},
      {"PlayButtonToggle",
       [this](GtkWidget*) { SetPlaying(gtk_toggle_button_get_active(playButton) != FALSE); }},
      {"RecordButtonToggle",
       [this](GtkWidget*) { SetRecording(gtk_toggle_button_get_active(recordButton) != FALSE); }},
      {"ViewChoiceChange",
       [this](GtkWidget*) {
         if (!quiet_) ChooseView();
       }},
      {"ConstellationsEditActivate",
       [this](GtkWidget*) {
         // Setting the item that is already active emits no change signal, so the view is chosen
         // directly then.
         if (gtk_combo_box_get_active(viewChoice) == 1) return ChooseView();
         gtk_combo_box_set_active(viewChoice, 1);  // runs ChooseView
       }},
      {"FrameChoiceChange",
       [this](GtkWidget*) {
         if (quiet_) return;
         // The catalogue's axes have no observer.
         if (gtk_combo_box_get_active(frameChoice) == 0) {
           // A latitude left in the field would make ChooseSky switch the frame back to that of
           // date.
           gtk_entry_set_text(latitudeEdit, "");
           if (gtk_combo_box_get_active(viewChoice) == HemisphereView) SetViewQuietly(0);
         }
         ChooseSky();
       }},
      {"LatitudeEditActivate", [this](GtkWidget*) { ChooseSky(); }},
      {"SiderealEditActivate",
       [this](GtkWidget*) {
         if (gtk_combo_box_get_active(viewChoice) == HemisphereView) return ChooseSky();
         gtk_combo_box_set_active(viewChoice, HemisphereView);  // runs ChooseView
       }},
      {"TracksCheckToggle", [this](GtkWidget*) { ChooseTracks(); }},
      {"TracksFromEditActivate",
       [this](GtkWidget*) {
         if (gtk_toggle_button_get_active(tracksCheck) != FALSE) return ChooseTracks();
         gtk_toggle_button_set_active(tracksCheck, TRUE);  // runs ChooseTracks
       }},
      {"SaveNameEditActivate",
       [this](GtkWidget*) { Save(gtk_entry_get_text(saveNameEdit), false); }},
      {"SaveButtonClick", [this](GtkWidget*) { Save(gtk_entry_get_text(saveNameEdit), false); }},
      {"SaveAsButtonClick", [this](GtkWidget*) { SaveAs(); }},
      {"OpenButtonClick", [this](GtkWidget*) { Open(); }},
  });
  ConnectEvents();
  Start();
}

void TViewerForm::Start() {
  gtk_entry_set_text(epochEdit, scene_->EpochText().c_str());
  gtk_label_set_text(eraLabel, EraText(epoch_).c_str());
  SetSliderQuietly(epoch_);
  gtk_entry_set_text(constellationsEdit, ListText(request_.selection).c_str());
  ShowProblems();
  const chart::SkyOfDate& date = request_.date;
  SetFrameQuietly(date.ofDate ? 1 : 0);
  if (date.latitude) gtk_entry_set_text(latitudeEdit, chart::ShortestText(*date.latitude).c_str());
  if (date.siderealTime)
    gtk_entry_set_text(siderealEdit, chart::ShortestText(*date.siderealTime).c_str());
  // The fields above are filled first because ChooseSky and ChooseView read the request from the
  // controls, not from request_.
  if (date.siderealTime) {
    SetViewQuietly(HemisphereView);
    ChooseSky();
  } else if (!request_.selection.empty()) {
    gtk_combo_box_set_active(viewChoice, 1);  // runs ChooseView
  } else if (date.Drawn()) {
    ChooseSky();
  }
  ShowEpoch(request_.epoch);
  // The keys act on the chart from the start, not on the first text field
  // (which the window would focus as it shows, selecting its text).
  gtk_widget_grab_focus(skyChart);
  StartFocusOn(skyChart);
}

void TViewerForm::Say(const std::string& message) {
  gtk_label_set_text(messageLabel, message.c_str());
}

// Runs change and returns whether it went through. Only runtime_error is caught and shown after
// subject; other exceptions pass on. Callers rely on the scene's setters leaving everything as it
// was on a throw.
bool TViewerForm::Tried(const std::function<void()>& change, const std::string& subject) {
  try {
    change();
    return true;
  } catch (const std::runtime_error& failure) {
    Say(subject + failure.what());
    return false;
  }
}

bool TViewerForm::Key(guint keyval, guint state) {
  // Only Ctrl, Alt and Super count. Shift and Caps Lock do not, which is why letters with Ctrl are
  // lowered before the comparison.
  const guint modifiers = state & (GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK);
  if (modifiers == GDK_CONTROL_MASK) {
    const guint letter = gdk_keyval_to_lower(keyval);
    if (letter == GDK_KEY_s) SaveAs();
    if (letter == GDK_KEY_o) Open();
    return letter == GDK_KEY_s || letter == GDK_KEY_o;
  }
  if (modifiers != 0) return false;
  switch (keyval) {
    case GDK_KEY_space:
      SetPlaying(!Playing());
      return true;
    case GDK_KEY_Left:
      StepEpoch(-SmallStep);
      return true;
    case GDK_KEY_Right:
      StepEpoch(SmallStep);
      return true;
    case GDK_KEY_Down:
      StepEpoch(-LargeStep);
      return true;
    case GDK_KEY_Up:
      StepEpoch(LargeStep);
      return true;
    case GDK_KEY_Home:
      Say("");
      ShowEpoch(WholeYearsText(HomeEpoch));
      return true;
    case GDK_KEY_j:
    case GDK_KEY_l: {
      // Takes over a speed typed but not yet committed, which get_value alone would miss.
      gtk_spin_button_update(speedEdit);
      const double speed = gtk_spin_button_get_value(speedEdit);
      gtk_spin_button_set_value(speedEdit, NextSpeed(speed, keyval == GDK_KEY_l ? 1 : -1));
      SetPlaying(true);
      return true;
    }
    case GDK_KEY_k:
      SetPlaying(false);
      return true;
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
      ZoomBy(ZoomStep);
      return true;
    case GDK_KEY_minus:
    case GDK_KEY_KP_Subtract:
      ZoomBy(1 / ZoomStep);
      return true;
    default:
      return false;
  }
}

// Setting the range emits its change signal; unguarded, EpochSliderChange would write whole years
// over the text typed, so "1999.5" would become "2000".
void TViewerForm::SetSliderQuietly(double epoch) {
  quiet_ = true;
  gtk_range_set_value(epochSlider, epoch);
  quiet_ = false;
}

void TViewerForm::SetViewQuietly(int choice) {
  quiet_ = true;
  gtk_combo_box_set_active(viewChoice, choice);
  quiet_ = false;
}

void TViewerForm::SetFrameQuietly(int choice) {
  quiet_ = true;
  gtk_combo_box_set_active(frameChoice, choice);
  quiet_ = false;
}

// Sets the epoch everywhere: scene, field, era, slider and picture. On failure nothing but the
// message changes. An epoch beyond the slider's range is still drawn and kept in epoch_; only a
// message tells of it.
void TViewerForm::ShowEpoch(const std::string& text) {
  if (!Tried([&] { scene_->SetEpoch(text); })) return;
  epoch_ = scene_->Epoch();
  if (text != gtk_entry_get_text(epochEdit)) gtk_entry_set_text(epochEdit, text.c_str());
  gtk_label_set_text(eraLabel, EraText(epoch_).c_str());
  SetSliderQuietly(epoch_);
  if (epoch_ < FirstEpoch || epoch_ > LastEpoch) {
    Say("Epoch " + text + " lies outside the slider's range, -200000 to +200000");
  }
  Redraw();
}

void TViewerForm::StepEpoch(double years) {
  const double target = std::clamp(epoch_ + years, FirstEpoch, LastEpoch);
  Moved();
  ShowEpoch(WholeYearsText(target));
  // ShowEpoch stored the rounded year; the exact target is put back so that fractions are not lost
  // between steps.
  epoch_ = target;
}

// Called by the keys, the button, the recording and Tick. Setting the button below makes its
// handler call this again, but by then the playing state and the button agree and the second call
// does nothing.
void TViewerForm::SetPlaying(bool playing) {
  if (playing != Playing()) {
    if (playing) {
      // From an end, in the direction away from it: from the other end.
      gtk_spin_button_update(speedEdit);
      const double speed = gtk_spin_button_get_value(speedEdit);
      if (speed > 0 && epoch_ >= LastEpoch) ShowEpoch(WholeYearsText(FirstEpoch));
      if (speed < 0 && epoch_ <= FirstEpoch) ShowEpoch(WholeYearsText(LastEpoch));
      Say("");
      // Starts the clock now, or the first Tick would count the whole pause as playing time.
      lastTick_ = g_get_monotonic_time();
      timer_ = g_timeout_add(
          16, +[](gpointer self) { return static_cast<TViewerForm*>(self)->Tick() ? 1 : 0; }, this);
    } else {
      g_source_remove(timer_);
      timer_ = 0;
      Redraw();  // the still picture, as the chart draws it
      if (recording_) StopRecording(true);
    }
  }
  if ((gtk_toggle_button_get_active(playButton) != FALSE) != playing) {
    gtk_toggle_button_set_active(playButton, playing ? TRUE : FALSE);
  }
}

// Advances by the real time passed, so a slow frame makes a longer step and not a slower play. The
// scene gets whole years while epoch_ keeps the fraction: at 10 years a second, ticks of 16 ms
// take 1000 to 1000.16, 1000.32, 1000.48 and 1000.64, shown as 1000 three times and then 1001.
bool TViewerForm::Tick() {
  const gint64 now = g_get_monotonic_time();
  const double seconds = static_cast<double>(now - lastTick_) / G_USEC_PER_SEC;
  lastTick_ = now;
  const double speed = gtk_spin_button_get_value(speedEdit);
  const double target = std::clamp(epoch_ + speed * seconds, FirstEpoch, LastEpoch);
  const std::string text = WholeYearsText(target);
  ShowEpoch(text);
  epoch_ = target;
  if (recording_ && scene_->EpochText() == text) RecordFrame();
  const bool atEnd = (speed > 0 && target >= LastEpoch) || (speed < 0 && target <= FirstEpoch);
  if (scene_->EpochText() != text || atEnd) {  // the end, or a failure
    // Returning false removes this source, so its number is dropped here and nobody removes it a
    // second time.
    timer_ = 0;
    SetPlaying(false);
    if (atEnd) {
      Say(std::string("Play stopped at ") +
          (speed > 0 ? "+200000, the end" : "-200000, the start") + " of the range");
    }
    return false;
  }
  return true;
}

void TViewerForm::SetRecording(bool recording) {
  if (recording != Recording()) {
    if (recording) {
      StartRecording();
    } else {
      StopRecording(true);
    }
  }
  // Compared with Recording(), not with the argument: a start that failed must release the button
  // again.
  if ((gtk_toggle_button_get_active(recordButton) != FALSE) != Recording()) {
    gtk_toggle_button_set_active(recordButton, Recording() ? TRUE : FALSE);
  }
}

void TViewerForm::StartRecording() {
  const std::string name = gtk_entry_get_text(saveNameEdit);
  const std::optional<video::VideoFormat> format = video::VideoFormatOf(name);
  if (!format) return Say("Record needs a video name in Save as, ending in .webm or .mp4");
  GtkAllocation size;
  gtk_widget_get_allocation(skyChart, &size);
  // The size is fixed for the whole recording, so resizing the window later does not alter the
  // video's. A chart with no size yet is asked for as 2 by 2.
  const video::VideoSettings settings =
      video::SettingsFor(*format, std::max(size.width, 2), std::max(size.height, 2), RecordingFps);
  const bool started = Tried(
      [&] {
        if (videoLibrary_ == nullptr) throw std::runtime_error("this program writes no video");
        recording_ = std::make_unique<video::VideoFile>(name, videoLibrary_(), settings);
      },
      name + ": ");
  if (!started) return;
  recordingName_ = name;
  recordingPicture_.reset(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, settings.width, settings.height));
  recordedFrames_ = 0;
  Say("Recording " + name);
  RecordFrame();
  // The first frame may have failed and dropped recording_; playing is not started then.
  if (recording_ && !Playing()) SetPlaying(true);
}

void TViewerForm::RecordFrame() {
  try {
    cairo_surface_t* image = recordingPicture_.get();
    // cairo returns a surface even when creation fails and tells so only by its status.
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(cairo_status_to_string(cairo_surface_status(image)));
    }
    scene_->Render(image, false);
    cairo_surface_flush(image);
    recording_->AddFrame(recording_->Convert(cairo_image_surface_get_data(image),
                                             cairo_image_surface_get_stride(image)));
    ++recordedFrames_;
  } catch (const std::runtime_error& failure) {
    RecordingFailed(failure);
  }
}

// Finishes the file and drops the recording. With say, the outcome is shown and the button
// released; recording_ is already empty when SetRecording is called, which keeps the two from
// calling each other without end.
void TViewerForm::StopRecording(bool say) {
  try {
    recording_->Finish();
    recording_.reset();
    if (say) {
      Say("Recorded " + std::to_string(recordedFrames_) + " frames to " + recordingName_);
    }
  } catch (const std::runtime_error& failure) {
    if (say) RecordingFailed(failure);
  }
  recording_.reset();
  recordingPicture_.reset();
  if (say) SetRecording(false);
}

void TViewerForm::RecordingFailed(const std::runtime_error& failure) {
  recording_.reset();  // the earlier video as it was
  recordingPicture_.reset();
  Say(recordingName_ + ": " + failure.what());
  SetRecording(false);
}

void TViewerForm::ChooseView() {
  const bool constellations = gtk_combo_box_get_active(viewChoice) == 1;
  std::vector<std::string> selection;
  if (constellations) {
    const std::optional<std::vector<std::string>> typed =
        chart::SplitConstellationList(gtk_entry_get_text(constellationsEdit));
    if (!typed) {
      Say("Type the constellations to show, such as Ori,UMa");
      SetViewQuietly(0);
      return;
    }
    selection = *typed;
  }
  if (!Tried([&] { scene_->SetSelection(selection); })) return;
  Say("");
  // Entering or leaving the hemisphere changes the sidereal time, which ChooseSky sets anew by the
  // view choice. It follows Say("") so that its own messages stay.
  ChooseSky();
  Redraw();
}

// Builds the sky of date afresh from the frame, latitude, sidereal and view controls and hands it
// to the scene. An empty latitude means no observer; one that does not read ends with a message
// and the scene unchanged.
void TViewerForm::ChooseSky() {
  chart::SkyOfDate date;
  const std::string latitude = gtk_entry_get_text(latitudeEdit);
  if (!latitude.empty()) {
    date.latitude = chart::ReadLatitude(latitude);
    if (!date.latitude) return Say("Latitude: type degrees from -90 to 90, north positive");
    // Must come before ofDate is read from the choice below.
    SetFrameQuietly(1);  // an observer sees the sky of date
  }
  date.ofDate = gtk_combo_box_get_active(frameChoice) == 1;
  if (gtk_combo_box_get_active(viewChoice) == HemisphereView) {
    const std::string hours = gtk_entry_get_text(siderealEdit);
    date.siderealTime = chart::ReadSiderealTime(hours);
    if (!date.latitude || !date.siderealTime) {
      SetViewQuietly(0);
      date.siderealTime.reset();
      Say(!date.latitude ? "The hemisphere needs a latitude"
                         : "Sidereal time: type hours from 0 to below 24");
    }
  }
  if (!Tried([&] { scene_->SetSkyOfDate(date); })) {
    // The choices back to what is drawn.
    SetFrameQuietly(scene_->SkyOfDate().ofDate ? 1 : 0);
    // A refused hemisphere goes back to the whole sky or the constellations, whichever the scene
    // still has.
    if (gtk_combo_box_get_active(viewChoice) == HemisphereView &&
        !scene_->SkyOfDate().siderealTime) {
      SetViewQuietly(scene_->Selection().empty() ? 0 : 1);
    }
    return;
  }
  Redraw();
}

void TViewerForm::ChooseTracks() {
  std::optional<std::string> from;
  if (gtk_toggle_button_get_active(tracksCheck) != FALSE) {
    from = gtk_entry_get_text(tracksFromEdit);
  }
  if (!Tried([&] { scene_->SetTracksFrom(from); })) return;
  Say("");
  Redraw();
}

void TViewerForm::ZoomBy(double factor) {
  scene_->Zoom(factor);
  Moved();
  Redraw();
}

void TViewerForm::StartDrag(double x, double y) {
  dragging_ = true;
  dragX_ = x;
  dragY_ = y;
}

void TViewerForm::PointerAt(double x, double y) {
  pointerIn_ = true;
  pointerX_ = x;
  pointerY_ = y;
  if (!dragging_) return ShowStar();
  // Only the travel since the last event: from 100, pointer positions 103 and 107 move by 3 and
  // then 4.
  scene_->Move(x - dragX_, y - dragY_);
  dragX_ = x;
  dragY_ = y;
  Moved();
  Redraw();
}

void TViewerForm::PointerLeft() {
  pointerIn_ = false;
  ShowStar();
}

void TViewerForm::ShowStar() {
  std::optional<chart::ChartStar> star;
  if (pointerIn_ && !dragging_) star = scene_->StarAt(pointerX_, pointerY_);
  std::string text;
  if (star) {
    // A number past the table, or a negative one turned huge by the cast, gives 0.
    const auto hr = static_cast<std::size_t>(star->hr);
    text = StarText(*star, hr < hipNumbers_.size() ? hipNumbers_[hr] : 0, scene_->EpochText());
  }
  if (text != gtk_label_get_text(starLabel)) gtk_label_set_text(starLabel, text.c_str());
}

void TViewerForm::Moved() {
  lastMove_ = g_get_monotonic_time();
  // One timer serves a whole run of movements; later ones only renew lastMove_.
  if (settle_ != 0) return;
  settle_ = g_timeout_add(
      SettleMilliseconds,
      +[](gpointer self) { return static_cast<TViewerForm*>(self)->Settle() ? 1 : 0; }, this);
}

bool TViewerForm::Settle() {
  // Monotonic time is in microseconds, hence the 1000. The timer fires once per settle time, so
  // the still picture comes roughly between one and two of them after the last movement.
  if (g_get_monotonic_time() - lastMove_ < gint64{SettleMilliseconds} * 1000) return true;
  settle_ = 0;
  Redraw();
  return false;
}

void TViewerForm::Redraw() {
  // Rendering waits for the paint, so several changes before it cost one picture.
  pictureStale_ = true;
  gtk_widget_queue_draw(skyChart);
}

cairo_surface_t* TViewerForm::Picture() {
  GtkAllocation size;
  gtk_widget_get_allocation(skyChart, &size);
  if (!picture_ || cairo_image_surface_get_width(picture_.get()) != size.width ||
      cairo_image_surface_get_height(picture_.get()) != size.height) {
    picture_.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(size.width, 1),
                                              std::max(size.height, 1)));
    pictureStale_ = true;
  }
  if (pictureStale_) {
    scene_->Render(picture_.get(), Moving());
    pictureStale_ = false;
    ShowStar();  // the star under a resting pointer, where this picture has it
  }
  return picture_.get();
}

}  // namespace vazivirire1::viewer
