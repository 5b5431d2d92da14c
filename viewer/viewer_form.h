#pragma once
// The viewer's window and its controls, and the state between events. Its
// layout, texts, tooltips and handler names are in its stored description
// (viewer_form.ui); its handlers run on the GUI thread.

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/cairo_handles.h"
#include "chart/sky_figures.h"
#include "platform/form.h"
#include "video/video_file.h"
#include "viewer/sky_scene.h"

namespace vazivirire1::viewer {

// The slider's epochs, in years.
inline constexpr double FirstEpoch = -200000;
inline constexpr double LastEpoch = 200000;
// The epoch Home goes back to.
inline constexpr double HomeEpoch = 2000;
// Steps of the arrow keys, in years: Left and Right, Up and Down.
inline constexpr double SmallStep = 100;
inline constexpr double LargeStep = 1000;
// How far one wheel step or key zooms.
inline constexpr double ZoomStep = 1.25;
// After sliding, stepping, dragging or zooming, how long nothing must move
// before the still picture is drawn, in milliseconds.
inline constexpr guint SettleMilliseconds = 250;
// Frames a second of a recorded video: each picture played is one frame.
inline constexpr int RecordingFps = 25;

// The speeds that J and L step through, years per second.
inline constexpr double Speeds[] = {-100000, -10000, -1000, -100, -10,   -1,
                                    1,       10,     100,   1000, 10000, 100000};
// The speed J (slower = -1) or L (faster = +1) goes to from speed.
double NextSpeed(double speed, int direction);

class TViewerForm : public TForm {
 public:
  // Reads the request's files once; the window is made by Create. Videos are
  // recorded through the library that videoLibrary opens.
  explicit TViewerForm(const chart::SkyRequest& request,
                       video::VideoLibrary videoLibrary = nullptr);
  ~TViewerForm() override;

  // Component fields, looked up by id in the description.
  GtkEntry* epochEdit = nullptr;
  GtkLabel* eraLabel = nullptr;
  GtkRange* epochSlider = nullptr;
  GtkToggleButton* playButton = nullptr;
  GtkToggleButton* recordButton = nullptr;
  GtkSpinButton* speedEdit = nullptr;
  GtkComboBox* viewChoice = nullptr;
  GtkEntry* constellationsEdit = nullptr;
  GtkComboBox* frameChoice = nullptr;
  GtkEntry* latitudeEdit = nullptr;
  GtkEntry* siderealEdit = nullptr;
  GtkToggleButton* tracksCheck = nullptr;
  GtkEntry* tracksFromEdit = nullptr;
  GtkEntry* saveNameEdit = nullptr;
  GtkWidget* skyChart = nullptr;
  GtkLabel* starLabel = nullptr;
  GtkLabel* messageLabel = nullptr;
  GtkExpander* problemsExpander = nullptr;
  GtkListStore* problemRows = nullptr;

  // The viewer's own keys; false for a key it does not take.
  bool Key(guint keyval, guint state);

  // The chart's pointer: on it at (x, y), off it, and dragging.
  void PointerAt(double x, double y);
  void PointerLeft();
  void StartDrag(double x, double y);
  void EndDrag() { dragging_ = false; }
  void ZoomBy(double factor);
  // The picture at the chart's size, up to date.
  cairo_surface_t* Picture();

 protected:
  void Load() override;

 private:
  void ConnectEvents();
  void Start();

  void Say(const std::string& message);
  // Runs change; a failure it throws is said, after subject, and false
  // returned.
  bool Tried(const std::function<void()>& change, const std::string& subject = "");

  // Shows the epoch text, or says in the window why it does not read.
  void ShowEpoch(const std::string& text);
  void StepEpoch(double years);
  bool Playing() const { return timer_ != 0; }
  void SetPlaying(bool playing);
  // Recording writes each picture played, as the still picture, to the video
  // named in the Save as field, until it is switched off or playing stops.
  bool Recording() const { return recording_ != nullptr; }
  void SetRecording(bool recording);
  bool Tick();
  void ChooseView();
  // The sky of date as the frame, latitude and sidereal time fields and the
  // hemisphere view ask for it.
  void ChooseSky();
  void ChooseTracks();

  // The files (viewer_files.cpp): the picture written to a name, asking
  // before one is replaced; the file choosers of Save as and Open.
  void Save(const std::string& name, bool confirmed);
  void SaveAs();
  void Open();
  // The figure file read anew, in its form, keeping the epoch and the view.
  void Reload(const std::string& figure, FigureForm form);
  // The problems of the files: listed, and the first of them said.
  void ShowProblems();

  void Redraw();
  // Pictures follow one another (sliding, stepping, dragging, zooming): they
  // are drawn as frames until nothing has moved for SettleMilliseconds, and
  // then once more as the still picture.
  void Moved();
  bool Settle();
  bool Moving() const { return timer_ != 0 || settle_ != 0; }
  void ShowStar();
  void SetSliderQuietly(double epoch);
  void SetViewQuietly(int choice);
  void SetFrameQuietly(int choice);
  void StartRecording();
  void RecordFrame();
  // Puts the video in place; says so, or why not, when say is true.
  void StopRecording(bool say);
  void RecordingFailed(const std::runtime_error& failure);

  chart::SkyRequest request_;  // the files, as last opened
  std::unique_ptr<SkyScene> scene_;
  std::vector<std::int32_t> hipNumbers_;  // by HR number, 0 for none
  std::string folder_;                    // where the file choosers open
  bool quiet_ = false;                    // the slider or the view set by the program, not the user
  bool dragging_ = false;
  double dragX_ = 0;
  double dragY_ = 0;
  bool pointerIn_ = false;  // on the chart, at pointerX_, pointerY_
  double pointerX_ = 0;
  double pointerY_ = 0;
  double epoch_ = 0;  // while playing, the exact epoch; the text shows whole years
  guint timer_ = 0;
  gint64 lastTick_ = 0;
  guint settle_ = 0;
  gint64 lastMove_ = 0;
  chart::Surface picture_;
  bool pictureStale_ = true;
  video::VideoLibrary videoLibrary_;
  std::unique_ptr<video::VideoFile> recording_;
  std::string recordingName_;
  chart::Surface recordingPicture_;  // at the size recording started with
  std::size_t recordedFrames_ = 0;
};

}  // namespace vazivirire1::viewer
