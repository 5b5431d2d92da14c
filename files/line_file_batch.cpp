/*
 * Works in three passes: sync the files, rename them in order, then sync each distinct folder. A
 * failure in any pass shortens the leading run of files that the returned count covers.
 */
#include "files/line_file_batch.h"

#include <algorithm>
#include <map>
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
      // Ends this loop and keeps this file and later ones from being renamed.
      good = i;
    }
  }
  std::map<std::string, std::size_t> folders;  // each with its first file
  std::size_t done = 0;
  for (; done < good; ++done) {
    try {
      std::string folder = files[done]->PutInPlace();
      // try_emplace keeps the folder's lowest index, as done only rises.
      if (!folder.empty()) folders.try_emplace(std::move(folder), done);
    } catch (const std::runtime_error& error) {
      failure = MessageNamingFile(error);
      break;
    }
  }
  const std::size_t renamed = done;
  for (const auto& [folder, first] : folders) {
    try {
      SyncFolder(folder);
    } catch (const std::runtime_error& error) {
      // The message follows the earliest failing file: with 5 renamed, a folder first used at 2
      // lowers done to 2, and one first used at 3 then changes nothing.
      if (first < done || failure.empty()) failure = MessageNamingFile(error);
      done = std::min(done, first);
    }
  }
  if (placed != nullptr) {
    // Goes up to renamed, not done, since a failed folder sync does not undo renames.
    for (std::size_t i = 0; i < renamed; ++i) placed->push_back(std::move(files[i]));
  }
  return done;  // the rest are discarded as files goes
}

}  // namespace vazivirire1
