// The viewer's files: the picture saved to a name or through a file chooser,
// asking before a file is replaced; another figure file opened, in its form;
// and the files' problems listed.

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "chart/chart_file.h"
#include "platform/gobject_ptr.h"
#include "video/video_file.h"
#include "viewer/figure_form_hint.h"
#include "viewer/viewer_form.h"

namespace vazivirire1::viewer {

namespace {

// The folder part of a file name, "" for a name in the working folder.
std::string FolderOf(const std::string& name) {
  // "pics/a.png" gives "pics" and "a.png" gives "". "/a.png" gives "/", since cutting at the first
  // slash would leave the empty text that means the working folder.
  const std::size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// Why name cannot be written for want of its folder; empty when the folder
// is there.
std::string MissingFolder(const std::string& name) {
  const std::string folder = FolderOf(name);
  if (folder.empty()) return "";
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0) return folder + ": Folder not found";
  if (!S_ISDIR(info.st_mode)) return folder + ": Not a folder";
  return "";
}

bool Exists(const std::string& name) {
  struct stat info {};
  // True for a folder of that name too, and false where stat fails for whatever reason.
  return stat(name.c_str(), &info) == 0;
}

// Asks over parent whether name may be replaced.
bool ConfirmReplace(GtkWindow* parent, const std::string& name) {
  GtkWidget* dialog =
      gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                             "A file named \"%s\" already exists. Replace it?", name.c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Cancel", GTK_RESPONSE_CANCEL, "_Replace",
                         GTK_RESPONSE_ACCEPT, nullptr);
  // Enter alone cancels; closing the dialog by other means gives a response that is not ACCEPT
  // either and so keeps the file.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  const bool replace = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT;
  gtk_widget_destroy(dialog);
  return replace;
}

// The patterns are case-sensitive, hence letter pairs such as [pP], which let sky.PNG through. The
// filter returned has a floating reference that the chooser takes over when the filter is added.
GtkFileFilter* Filter(const char* name, const char* pattern) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, name);
  gtk_file_filter_add_pattern(filter, pattern);
  return filter;
}

// The chosen file's name, or none when the chooser was cancelled; the
// folder it was chosen in is remembered in folder.
std::optional<std::string> RunChooser(GtkWidget* chooser, std::string& folder) {
  if (!folder.empty())
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(chooser), folder.c_str());
  std::optional<std::string> chosen;
  if (gtk_dialog_run(GTK_DIALOG(chooser)) == GTK_RESPONSE_ACCEPT) {
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(chooser));
    // A choice without a local file name gives null and counts as cancelled; folder then stays as
    // it was.
    if (name != nullptr) {
      chosen = name;
      g_free(name);
      folder = FolderOf(*chosen);
    }
  }
  return chosen;
}

}  // namespace

// Writes the picture at the chart's present size on screen. The checks run in order: the ending,
// which fixes the format, the folder, then the question about replacing, so that the user is not
// asked about a name that is refused anyway. Each refusal ends in a message with nothing written.
// confirmed skips the question.
void TViewerForm::Save(const std::string& name, bool confirmed) {
  const std::optional<chart::PictureFormat> format = chart::PictureFormatOf(name);
  if (!format) {
    Say("Save as needs a file name ending in .png or .svg");
    return;
  }
  if (const std::string missing = MissingFolder(name); !missing.empty()) {
    Say(name + ": " + missing);
    return;
  }
  if (!confirmed && Exists(name) && !ConfirmReplace(Window(), name)) {
    Say("Not saved: " + name + " is kept as it was");
    return;
  }
  GtkAllocation size;
  gtk_widget_get_allocation(skyChart, &size);
  // Tried has shown the failure when it returns false, so "Saved" appears only after Write has
  // returned normally.
  if (!Tried([&] { scene_->Write(name, *format, size.width, size.height); }, name + ": ")) return;
  Say("Saved " + name);
}

void TViewerForm::SaveAs() {
  GtkWidget* chooser = gtk_file_chooser_dialog_new(
      "Save the picture", Window(), GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel", GTK_RESPONSE_CANCEL,
      "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
  gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
  // The forms and their endings; a video is the name Record writes to.
  const std::pair<GtkFileFilter*, const char*> forms[] = {
      {Filter("PNG picture (*.png)", "*.[pP][nN][gG]"), ".png"},
      {Filter("SVG drawing (*.svg)", "*.[sS][vV][gG]"), ".svg"},
      {Filter("WebM video, for Record (*.webm)", "*.[wW][eE][bB][mM]"), ".webm"},
      {Filter("MP4 video, for Record (*.mp4)", "*.[mM][pP]4"), ".mp4"}};
  for (const auto& form : forms) gtk_file_chooser_add_filter(files, form.first);
  const std::string current = gtk_entry_get_text(saveNameEdit);
  // Without a dot find_last_of gives npos, min turns it into the size and the ending is empty:
  // "sky.svg" gives ".svg", "sky" gives "", and the PNG filter stays shown.
  const std::string ending = current.substr(std::min(current.find_last_of('.'), current.size()));
  GtkFileFilter* shown = forms[0].first;
  for (const auto& form : forms) {
    if (g_ascii_strcasecmp(ending.c_str(), form.second) == 0) shown = form.first;
  }
  gtk_file_chooser_set_filter(files, shown);
  // npos + 1 wraps to 0, so a name without a slash is offered whole.
  gtk_file_chooser_set_current_name(files, current.substr(current.find_last_of('/') + 1).c_str());
  std::optional<std::string> name = RunChooser(chooser, folder_);
  // A name without its ending takes that of the chosen form.
  GtkFileFilter* const chosen = gtk_file_chooser_get_filter(files);
  // The filters belong to the chooser, so its current one is read before this.
  gtk_widget_destroy(chooser);
  if (!name) return;
  // A name that already has a picture or video ending keeps it, whatever filter is chosen:
  // "sky.svg" under the PNG filter stays an SVG.
  if (!chart::PictureFormatOf(*name) && !video::VideoFormatOf(*name)) {
    for (const auto& form : forms) {
      if (form.first == chosen) *name += form.second;
    }
  }
  gtk_entry_set_text(saveNameEdit, name->c_str());
  // Nothing is written for a video here; StartRecording reads the name from the field just set.
  if (video::VideoFormatOf(*name)) return Say("Record writes to " + *name);
  Save(*name, true);  // the chooser asked before replacing
}

void TViewerForm::Open() {
  GtkWidget* chooser = gtk_file_chooser_dialog_new(
      "Open a figure file", Window(), GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
      "_Open", GTK_RESPONSE_ACCEPT, nullptr);
  // The form of its star numbers, beside the file, under a caption.
  GtkWidget* caption = gtk_frame_new("Star numbers");
  gtk_frame_set_shadow_type(GTK_FRAME(caption), GTK_SHADOW_NONE);
  GtkWidget* form = gtk_combo_box_text_new();
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(form), "HR (Bright Star Catalogue)");
  gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(form), "HIP (Hipparcos)");
  // The items' order matters: 0 is HR and 1 is HIP, here and where the choice is read back.
  gtk_combo_box_set_active(GTK_COMBO_BOX(form), request_.figureForm == FigureForm::Hip ? 1 : 0);
  gtk_widget_set_tooltip_text(form,
                              "How the file names its stars: HR numbers in columns 6-10 "
                              "and 13-17, or the HIP numbers of a sky culture");
  atk_object_set_name(gtk_widget_get_accessible(form), "Star numbers");
  gtk_container_add(GTK_CONTAINER(caption), form);
  gtk_widget_show_all(caption);
  gtk_file_chooser_set_extra_widget(GTK_FILE_CHOOSER(chooser), caption);
  // Only when neither a folder is remembered nor the current figure file names one.
  if (folder_.empty() && FolderOf(request_.figure).empty()) {
    gchar* here = g_get_current_dir();
    folder_ = here;
    g_free(here);
  }
  const std::optional<std::string> name = RunChooser(chooser, folder_);
  const FigureForm chosen =
      gtk_combo_box_get_active(GTK_COMBO_BOX(form)) == 1 ? FigureForm::Hip : FigureForm::Hr;
  gtk_widget_destroy(chooser);
  if (name) Reload(*name, chosen);
}

// Replaces the scene by one read from figure. The new scene starts at the default epoch with no
// selection, tracks or sky of date, so these are put back: the selection and epoch from copies,
// the sky and tracks from the controls. Movement and zoom start afresh.
void TViewerForm::Reload(const std::string& figure, FigureForm form) {
  request_.figure = figure;
  request_.figureForm = form;
  const std::string epoch = scene_->EpochText();
  const std::vector<std::string> selection = scene_->Selection();
  scene_ = std::make_unique<SkyScene>(LoadSkyData(figure, request_.catalogue, form));
  Say("");
  ShowProblems();
  if (!selection.empty() && !Tried([&] { scene_->SetSelection(selection); })) {
    SetViewQuietly(0);  // the figures are not in this file: the whole sky
  }
  ChooseSky();
  ChooseTracks();
  ShowEpoch(epoch);
}

void TViewerForm::ShowProblems() {
  const std::vector<std::string>& problems = scene_->Data().problems;
  gtk_list_store_clear(problemRows);
  for (const std::string& problem : problems) {
    GtkTreeIter row;
    // Position -1 appends, so the rows keep the problems' order.
    gtk_list_store_insert_with_values(problemRows, &row, -1, 0, problem.c_str(), -1);
  }
  gtk_expander_set_label(problemsExpander,
                         ("Problems (" + std::to_string(problems.size()) + ")").c_str());
  gtk_widget_set_visible(GTK_WIDGET(problemsExpander), !problems.empty() ? TRUE : FALSE);
  // A HIP file read as HR gets this hint in place of its first problem, though the list above
  // still holds them all.
  if (request_.figureForm == FigureForm::Hr && LooksLikeHipForm(request_.figure)) {
    Say(request_.figure +
        " looks like a figure file by HIP number: open it with HIP in Open\u2026 (Ctrl+O), or "
        "start with --figure-format hip");
    return;
  }
  if (problems.empty()) return;
  // With three problems the message is the first one and "(and 2 more, listed under Problems)".
  Say(problems.size() == 1 ? problems.front()
                           : problems.front() + " (and " + std::to_string(problems.size() - 1) +
                                 " more, listed under Problems)");
}

}  // namespace vazivirire1::viewer
