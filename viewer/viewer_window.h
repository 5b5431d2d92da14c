#pragma once
// The viewer's window and its controls, and the state between events. One
// object per window; its handlers run on the GUI thread.

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/view_command.h"
#include "viewer/sky_scene.h"

namespace vazivirire1::viewer {

// The slider's epochs, in years.
inline constexpr double FirstEpoch = -200000;
inline constexpr double LastEpoch = 200000;
// Steps of the arrow keys, in years: Left and Right, Up and Down.
inline constexpr double SmallStep = 100;
inline constexpr double LargeStep = 1000;
// The play speed, years per second: at first, least and most.
inline constexpr double StartSpeed = 1000;
inline constexpr double LeastSpeed = 1;
inline constexpr double MostSpeed = 100000;
// How far one wheel step or key zooms.
inline constexpr double ZoomStep = 1.25;
// After sliding, stepping, dragging or zooming, how long nothing must move
// before the still picture is drawn, in milliseconds.
inline constexpr guint SettleMilliseconds = 250;

class ViewerWindow {
 public:
  explicit ViewerWindow(const cli::ViewRequest& request);
  ViewerWindow(const ViewerWindow&) = delete;
  ViewerWindow& operator=(const ViewerWindow&) = delete;
  ~ViewerWindow();

  GtkWidget* window() const { return window_; }

  // Shows the epoch text, or says in the window why it does not read.
  void ShowEpoch(const std::string& text);
  void StepEpoch(double years);
  void SetPlaying(bool playing);
  bool Tick();
  void ChooseView();
  void ChooseTracks();
  void Save();
  void ZoomBy(double factor);
  void ShowStarAt(double x, double y);
  void DragTo(double x, double y);
  void Redraw();
  // Pictures follow one another (sliding, stepping, dragging, zooming): they
  // are drawn as frames until nothing has moved for SettleMilliseconds, and
  // then once more as the still picture.
  void Moved();
  // The picture at the drawing's size, up to date.
  cairo_surface_t* Picture();

  void Say(const std::string& message);

  GtkWidget* epochEntry_ = nullptr;
  GtkWidget* slider_ = nullptr;
  GtkWidget* play_ = nullptr;
  GtkWidget* speed_ = nullptr;
  GtkWidget* viewChoice_ = nullptr;
  GtkWidget* constellations_ = nullptr;
  GtkWidget* tracks_ = nullptr;
  GtkWidget* tracksFrom_ = nullptr;
  GtkWidget* saveName_ = nullptr;
  GtkWidget* drawing_ = nullptr;
  GtkWidget* starInfo_ = nullptr;
  GtkWidget* message_ = nullptr;
  gulong sliderHandler_ = 0;
  gulong viewHandler_ = 0;
  bool dragging_ = false;
  double dragX_ = 0;
  double dragY_ = 0;

 private:
  void Build();
  void Connect();
  void SetSliderQuietly(double epoch);
  bool Settle();
  bool Moving() const { return timer_ != 0 || settle_ != 0; }

  GtkWidget* window_ = nullptr;
  std::unique_ptr<SkyScene> scene_;
  double epoch_ = 0;  // while playing, the exact epoch; the text shows whole years
  guint timer_ = 0;
  gint64 lastTick_ = 0;
  guint settle_ = 0;
  gint64 lastMove_ = 0;
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  std::unique_ptr<cairo_surface_t, SurfaceFree> picture_;
  bool pictureStale_ = true;
};

// The abbreviations of the constellation field: words split at blanks and
// commas.
std::vector<std::string> SplitAbbreviations(const std::string& text);

}  // namespace vazivirire1::viewer
