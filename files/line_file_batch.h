#pragma once
// Finished line files made durable together: the temporary files of a batch
// synced one after the other (their write-back started when each was
// finished), then renamed over their targets in the order they were added,
// then each folder synced once. After a crash every target is its earlier
// file or its complete new one, as with one file at a time.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "files/line_file_replacement.h"

namespace vazivirire1 {

class LineFileBatch {
 public:
  // file has been finished (LineFileReplacement::Finish).
  void Add(std::unique_ptr<LineFileReplacement> file);
  std::size_t Size() const { return files_.size(); }

  // Puts the files in place, durable, in the order added, and empties the
  // batch. Stops at the first failure: the files before it are in place and
  // durable, it and those after it are discarded and their targets left as
  // they were. A folder that cannot be synced after the renames fails from
  // the first file renamed into it: those files are in place but may not
  // outlive a crash. Returns how many were put in place and made durable;
  // failure gets the message (naming the file or folder) when that is fewer
  // than Size(). With placed, the files renamed into place are handed over
  // there (to be destroyed where the caller chooses, which closes the
  // earlier files they hold); otherwise they go here.
  std::size_t Publish(std::string& failure,
                      std::vector<std::unique_ptr<LineFileReplacement>>* placed = nullptr);

 private:
  std::vector<std::unique_ptr<LineFileReplacement>> files_;
};

}  // namespace vazivirire1
