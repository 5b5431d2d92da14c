/*
 * Reads the figure file and the catalogue into a SkyData, then places its stars for a requested
 * epoch and choice of figures. Loading turns each segment line into indices into data.stars,
 * adding a star when a kept segment first uses it. Star entries are pointers into the tables that
 * SkyData owns on the heap, so they stay good when the SkyData is moved, but not if a table is
 * replaced or cleared. PlaceSky and UnknownFigures only read the data and can be called again for
 * each request.
 */
#include "viewer/sky_data.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

#include "catalogue/catalogue_loader.h"
#include "chart/lowered.h"
#include "conversion/error_log.h"
#include "conversion/figure_line.h"
#include "conversion/hip_figure_line.h"
#include "conversion/star_at_epoch.h"
#include "conversion/star_number.h"
#include "files/text_file_reader.h"

namespace vazivirire1::viewer {

namespace {

// Adds segments and stars to data_, which must outlive it. One object serves the whole figure
// file, since index_ remembers the stars already added.
class Loading {
 public:
  explicit Loading(SkyData& data) : data_(data) {}

  // One segment line; throws when a star number does not read.
  void Segment(std::string_view line) {
    const SegmentFields fields = SegmentFieldTexts(line);
    // Both ends are looked up before either is added, so a dropped segment leaves no unused star
    // behind. When the first is missing, the second is not looked up and gets no message.
    if (!Found(fields.first) || !Found(fields.second)) return;
    const std::size_t first = Star(fields.first);
    const std::size_t second = Star(fields.second);
    data_.segments.push_back({std::string(FigureAbbreviation(line)), first, second});
  }

  // One pair of the HIP form; throws when a star number does not read.
  void HipSegment(std::string_view abbreviation, std::string_view firstText,
                  std::string_view secondText) {
    // As in Segment, nothing is added until both stars are known. Both numbers are read first, so
    // one that does not read throws before a missing star is reported.
    const HipStars::Star* a = data_.hipStars->Find(StarNumber(firstText));
    const HipStars::Star* b = data_.hipStars->Find(StarNumber(secondText));
    if (a == nullptr) {
      Problem(MissingHipStarMessage(firstText));
      return;
    }
    if (b == nullptr) {
      Problem(MissingHipStarMessage(secondText));
      return;
    }
    const std::size_t first = HipStar(firstText, *a);
    const std::size_t second = HipStar(secondText, *b);
    data_.segments.push_back({std::string(abbreviation), first, second});
  }

  // Fills in the magnitudes that Star left at 0. The vector is indexed by HR number, so this suits
  // the HR form only; HipStar sets its magnitude at once.
  void Magnitudes(const std::vector<double>& magnitudes) {
    for (SkyData::Star& star : data_.stars) {
      star.magnitude = magnitudes[static_cast<std::size_t>(star.hr)];
    }
  }

 private:
  // Only whether the star exists matters here, so the elapsed time is 0 and the position is thrown
  // away.
  bool Found(std::string_view field) {
    EndPoint unused;
    if (StarAtEpoch(field, *data_.table, 0, unused)) return true;
    Problem(MissingStarMessage(field));
    return false;
  }

  void Problem(const std::string& text) {
    if (std::find(data_.problems.begin(), data_.problems.end(), text) == data_.problems.end()) {
      data_.problems.push_back(text);
    }
  }

  // The index in data_.stars of the star with this number, added if new. The key is the number and
  // not the text, so two spellings of one number share a star, which keeps the first spelling.
  // Call it only after Found.
  std::size_t Star(std::string_view field) {
    const int hr = StarNumber(field);
    const auto known = index_.find(hr);
    if (known != index_.end()) return known->second;
    data_.stars.push_back({std::string(field), 0, hr, &(*data_.table)[hr]});
    index_[hr] = data_.stars.size() - 1;
    return data_.stars.size() - 1;
  }

  std::size_t HipStar(std::string_view field, const HipStars::Star& star) {
    const int hip = StarNumber(field);
    const auto known = index_.find(hip);
    if (known != index_.end()) return known->second;
    data_.stars.push_back({std::string(field), star.magnitude, star.hr, &star.entry});
    index_[hip] = data_.stars.size() - 1;
    return data_.stars.size() - 1;
  }

  SkyData& data_;
  // Keyed by HR number in the HR form and by Hipparcos number in the HIP form; one load uses one
  // form, so the two never mix.
  std::map<int, std::size_t> index_;
};

}  // namespace

SkyData LoadSkyData(const std::string& figureName, const std::string& catalogueName,
                    FigureForm figureForm) {
  const bool byHip = figureForm == FigureForm::Hip;
  SkyData data;
  data.table->Clear();
  std::vector<double> magnitudes;
  // The order of a conversion run: the figure file, then the catalogue.
  std::unique_ptr<TextFileReader> figure;
  try {
    figure = std::make_unique<TextFileReader>(figureName);
  } catch (const std::runtime_error& failure) {
    data.problems.push_back(figureName + ": " + failure.what());
    return data;
  }
  try {
    LoadStarCatalogue(*data.table, catalogueName, byHip ? nullptr : &magnitudes,
                      byHip ? data.hipStars.get() : nullptr);
  } catch (const std::runtime_error& failure) {
    // A catalogue that failed part of the way may have filled some entries, so both tables are
    // emptied again.
    data.table->Clear();
    data.hipStars->Clear();
    data.problems.push_back(catalogueName + ": " + failure.what());
    return data;
  }

  Loading loading(data);
  std::string line;
  long number = 0;
  try {
    do {
      figure->ReadLine(line);
      ++number;
      // Two levels of failure: one thrown while a line is used costs the rest of that line and
      // reading goes on, while one from ReadLine goes to the outer catch and ends the loop. HIP
      // pairs already added from a failing line stay.
      try {
        if (byHip) {
          ForEachHipPair(
              line, number == 1,
              [&](std::string_view abbreviation, std::string_view first, std::string_view second) {
                loading.HipSegment(abbreviation, first, second);
              });
        } else if (KindOfFigureLine(line) == FigureLineKind::Segment) {
          loading.Segment(line);
        }
      } catch (const std::runtime_error& failure) {
        data.problems.push_back(figureName + ", line " + std::to_string(number) + ": " +
                                failure.what());
      }
    } while (!figure->AtEnd());
    figure->Close();
  } catch (const std::runtime_error& failure) {  // the file stopped reading
    data.problems.push_back(figureName + ": " + failure.what());
  }
  // This comes after the loop because it needs the full list of stars; it also runs when the
  // figure file stopped reading early.
  if (!byHip) loading.Magnitudes(magnitudes);
  return data;
}

chart::SkyFigures PlaceSky(const SkyData& data, const std::vector<std::string>& selection, double t,
                           std::optional<double> tFrom) {
  std::vector<std::string> wanted;
  wanted.reserve(selection.size());
  for (const std::string& abbreviation : selection) wanted.push_back(chart::Lowered(abbreviation));
  chart::SkyFigures sky;
  sky.withFrom = tFrom.has_value();
  // Stars and figures numbered in the order the chosen segments first use
  // them, as GatherSkyFigures numbers them.
  std::vector<std::size_t> starAt(data.stars.size(), data.stars.size());
  std::map<std::string, std::size_t> figureAt;
  // Gives the index in sky.stars of data star i, placing it on first use. The value
  // data.stars.size() means not placed yet, as no index reaches it. If the chosen segments are 2-1
  // and 1-0, star 2 becomes 0, star 1 becomes 1 and star 0 becomes 2.
  auto star = [&](std::size_t i) {
    if (starAt[i] == data.stars.size()) {
      const SkyData::Star& s = data.stars[i];
      sky.stars.push_back(chart::PlaceStar(*s.entry, s.hr, s.magnitude, t, tFrom));
      starAt[i] = sky.stars.size() - 1;
    }
    return starAt[i];
  };
  for (const SkyData::Segment& segment : data.segments) {
    const std::string key = chart::Lowered(segment.abbreviation);
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), key) == wanted.end()) continue;
    const auto known = figureAt.find(key);
    std::size_t f = 0;
    if (known == figureAt.end()) {
      // Segments are grouped by the lowered key but the figure shows the first spelling, so "Ori"
      // and a later "ORI" make one figure named "Ori".
      sky.figures.push_back({segment.abbreviation, {}});
      f = figureAt[key] = sky.figures.size() - 1;
    } else {
      f = known->second;
    }
    // Separate statements fix the numbering: the first star is placed before the second.
    const std::size_t a = star(segment.first);
    const std::size_t b = star(segment.second);
    sky.figures[f].segments.push_back({a, b});
  }
  return sky;
}

// The names come back as the caller spelled them, in the order given, and one given twice is
// listed twice.
std::vector<std::string> UnknownFigures(const SkyData& data,
                                        const std::vector<std::string>& selection) {
  std::vector<std::string> unknown;
  for (const std::string& abbreviation : selection) {
    const std::string key = chart::Lowered(abbreviation);
    const bool carried = std::any_of(
        data.segments.begin(), data.segments.end(),
        [&](const SkyData::Segment& s) { return chart::Lowered(s.abbreviation) == key; });
    if (!carried) unknown.push_back(abbreviation);
  }
  return unknown;
}

}  // namespace vazivirire1::viewer
