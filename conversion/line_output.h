#pragma once
// The outputs of a conversion at one epoch: the line file, a line a segment
// as it comes, or its figures as GeoJSON, written at the end; each missing
// star written to the error log and counted.

#include <cstdint>
#include <memory>

#include "conversion/plan_emitter.h"
#include "files/text_file_writer.h"

namespace vazivirire1 {

// What a run writes into its line file.
enum class LineForm { LineFile, GeoJson };

class LineOutput : public PlanEmitter {
 public:
  // Writes to lines in form; errorLog may be null: missing stars are then
  // only counted.
  static std::unique_ptr<LineOutput> Make(LineForm form, TextFileWriter& lines,
                                          TextFileWriter* errorLog);

  void Missing(const FigurePlan& plan, const PlanStep& step) final;

  // After the last step, before the file is closed.
  virtual void Finish() {}

  std::int32_t MissingStars() const { return missingStars_; }

 protected:
  LineOutput(TextFileWriter& lines, TextFileWriter* errorLog)
      : lines_(lines), errorLog_(errorLog) {}

  TextFileWriter& lines_;

 private:
  TextFileWriter* errorLog_;
  std::int32_t missingStars_ = 0;
};

}  // namespace vazivirire1
