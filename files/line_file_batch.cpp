/*
 * Publishes in three passes over the files: sync, rename, then sync of the folders touched. A
 * failure in one pass shortens the range the next one works on, so no file is renamed before its
 * own sync succeeded.
 */
#include "files/line_file_batch.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "files/file_failure.h"

namespace vazivirire1 {

void LineFileBatch::Add(std::unique_ptr<LineFileReplacement> file) {
  files_.push_back(std::move(file));
}

std::size_t LineFileBatch::Publish(std::string& failure,
                                   std::vector<std::unique_ptr<LineFileReplacement>>* placed) {
  std::vector<std::unique_ptr<LineFileReplacement>> files = std::move(files_);
  files_.clear();
  std::size_t good = files.size();
  for (std::size_t i = 0; i < good; ++i) {
    try {
      files[i]->Sync();
    } catch (const std::runtime_error& error) {
      failure = MessageNamingFile(error);
      // Also ends the loop: if file 2 of 5 fails, good becomes 2 and only files 0 and 1 are
      // renamed.
      good = i;
    }
  }
  std::set<std::string> folders;
  std::size_t done = 0;
  for (; done < good; ++done) {
    try {
      std::string folder = files[done]->PutInPlace();
      if (!folder.empty()) folders.insert(std::move(folder));
    } catch (const std::runtime_error& error) {
      // Replaces any message from the sync pass, since this file comes earlier in the batch and is
      // where it now stops.
      failure = MessageNamingFile(error);
      break;
    }
  }
  for (const std::string& folder : folders) SyncFolder(folder);
  if (placed != nullptr) {
    for (std::size_t i = 0; i < done; ++i) placed->push_back(std::move(files[i]));
  }
  return done;  // the rest are discarded as files goes
}

}  // namespace vazivirire1
