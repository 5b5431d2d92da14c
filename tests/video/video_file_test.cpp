// A time-lapse as one video: what its stream says, as ffprobe reads it, and
// each frame against the one-epoch chart of its epoch.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "program.h"
#include "support/row_name.h"
#include "support/temp_dir.h"
#include "twin_folders.h"
#include "video_probe.h"

namespace vazivirire1::testing {
namespace {

struct VideoRow {
  std::string name;
  std::vector<std::string> common;  // options of the video and of each one-epoch chart
  std::string size;                 // --size of the video
  std::vector<std::string> lapse;   // the epochs and the rate
  std::string out;
  std::vector<std::string> epochs;  // of the frames, in order
  std::string codec;
  int width;  // of the video, and of the one-epoch charts drawn to compare
  int height;
  std::string rate;
  std::string duration;
};

void PrintTo(const VideoRow& row, std::ostream* out) { *out << row.name; }

// A frame matches its epoch's chart at least this well (the chart of the
// next epoch scores about 28 dB, the same content in yuv420p about 36).
constexpr double LeastPsnr = 33;

class VideoFileTest : public ::testing::TestWithParam<VideoRow> {};

TEST_P(VideoFileTest, ItsFramesAreTheChartsOfItsEpochs) {
  const VideoRow& row = GetParam();
  TempDir dir;
  CopySample();
  std::vector<std::string> args = {"chart", "--jobs", "3"};
  args.insert(args.end(), row.common.begin(), row.common.end());
  args.insert(args.end(), row.lapse.begin(), row.lapse.end());
  args.insert(args.end(), {"--size", row.size, "--out", row.out});
  const ProgramResult run = RunProgram(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "") << "no progress line off a terminal";

  const auto probe = ProbeVideo(row.out);
  EXPECT_EQ(probe.at("codec_name"), row.codec);
  EXPECT_EQ(probe.at("width"), std::to_string(row.width));
  EXPECT_EQ(probe.at("height"), std::to_string(row.height));
  EXPECT_EQ(probe.at("pix_fmt"), "yuv420p");
  EXPECT_EQ(probe.at("color_space"), "bt709");
  EXPECT_EQ(probe.at("nb_read_frames"), std::to_string(row.epochs.size()));
  EXPECT_EQ(probe.at("r_frame_rate"), row.rate);
  EXPECT_EQ(probe.at("format.duration"), row.duration);
  if (row.codec == "h264") {
    // The index before the frames, so that a player starts before it has all.
    const std::string bytes = ReadFile(row.out);
    EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));
  }

  const std::vector<std::string> frames = RgbFrames(row.out, row.width, row.height);
  ASSERT_EQ(frames.size(), row.epochs.size());
  std::vector<std::string> charts;
  for (const std::string& epoch : row.epochs) {
    std::vector<std::string> one = {"chart"};
    one.insert(one.end(), row.common.begin(), row.common.end());
    one.insert(one.end(), {"--size", std::to_string(row.width) + "x" + std::to_string(row.height),
                           "--epoch", epoch, "--out", "one.png"});
    ASSERT_EQ(RunProgram(one).status, 0) << epoch;
    charts.push_back(RgbFrames("one.png", row.width, row.height).at(0));
  }
  for (std::size_t k = 0; k < frames.size(); ++k) {
    const double own = Psnr(charts[k], frames[k]);
    EXPECT_GE(own, LeastPsnr) << "frame " << k << " against the chart at " << row.epochs[k];
    // A frame shifted or repeated would match its neighbour better.
    for (const std::size_t other : {k - 1, k + 1}) {
      if (other >= frames.size()) continue;
      EXPECT_LT(Psnr(charts[other], frames[k]), own - 3)
          << "frame " << k << " against the chart at " << row.epochs[other];
    }
  }
  // Nothing beside the video: the sample's two files, it and the last chart.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(".")) ++files;
  EXPECT_EQ(files, 4u);
}

const VideoRow VideoRows[] = {
    {"sky as WebM",
     {},
     "800x450",
     {"--epochs", "-4000:4000:2000"},
     "sky.webm",
     {"-4000", "-2000", "0", "2000", "4000"},
     "vp9",
     800,
     450,
     "25/1",
     "0.200000"},
    {"sky as MP4 at 10 frames a second",
     {},
     "800x450",
     {"--epochs", "-4000:4000:2000", "--fps", "10"},
     "sky.mp4",
     {"-4000", "-2000", "0", "2000", "4000"},
     "h264",
     800,
     450,
     "10/1",
     "0.500000"},
    {"odd sides of an MP4 drawn a pixel larger",
     {},
     "801x451",
     {"--epoch", "3000", "--epoch", "-3000", "--fps", "1"},
     "Sky.MP4",
     {"3000", "-3000"},
     "h264",
     802,
     452,
     "1/1",
     "2.000000"},
    {"odd sides of a WebM kept",
     {},
     "801x451",
     {"--epochs", "0:4000:2000", "--fps", "120"},
     "sky.webm",
     {"0", "2000", "4000"},
     "vp9",
     801,
     451,
     "120/1",
     "0.025000"},
    {"Orion with tracks, the format named",
     {"--constellation", "Ori", "--from", "-50000"},
     "600x600",
     {"--epochs", "-20000:0:10000", "--format", "webm"},
     "orion.video",
     {"-20000", "-10000", "0"},
     "vp9",
     600,
     600,
     "25/1",
     "0.120000"},
    {"hemisphere of date, HIP figures",
     {"--figure", std::string(VZV_TEST_DATA_DIR) + "/skycultures/western/constellationship.fab",
      "--figure-format", "hip", "--latitude", "52", "--sidereal-time", "5.5"},
     "500x500",
     {"--epochs", "-8000:8000:8000"},
     "sky.mp4",
     {"-8000", "0", "8000"},
     "h264",
     500,
     500,
     "25/1",
     "0.120000"},
};

INSTANTIATE_TEST_SUITE_P(Videos, VideoFileTest, ::testing::ValuesIn(VideoRows), RowName());

// While stderr is a terminal a line counts the frames encoded; the earlier
// video is replaced.
TEST(VideoProgress, CountsTheFramesOnATerminal) {
  TempDir dir;
  CopySample();
  WriteFile("sky.mp4", "an earlier video");
  const ProgramResult shown = RunProgramOnTerminal(
      {"chart", "--epochs", "0:2000:1000", "--size", "160x90", "--out", "sky.mp4"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.err.find("constellation-lines: 1/3 frames"), std::string::npos) << shown.err;
  EXPECT_NE(shown.err.find("constellation-lines: 3/3 frames\r\n"), std::string::npos) << shown.err;
  EXPECT_EQ(ProbeVideo("sky.mp4").at("nb_read_frames"), "3");
}

}  // namespace
}  // namespace vazivirire1::testing
