#pragma once
// The line file of a run, written so that a failed run never leaves it
// broken: the lines go to a temporary file beside the target, which takes
// the target's place only when the run ends normally.
//
// Notes:
// 1. A symbolic link is followed to its last target; the link stays and the
//    target is replaced.
// 2. A replaced file keeps its permission bits; a new one gets 0666 less the
//    umask.
// 3. A target that exists but is no regular file (a device, a pipe), a
//    writable file in a folder where no file may be created, and a writable
//    file that may not be replaced (another user's, in a sticky folder such
//    as /tmp) are written in place: a device or a pipe as it is opened, a
//    regular file emptied by EmptyInPlace.

#include <string>

#include "files/held_descriptor.h"
#include "files/text_file_writer.h"

namespace vazivirire1 {

// Whether a file that cannot be replaced may be written in place (note 3).
enum class InPlace { Allowed, Refused };

// The message when a file would have to be written in place and may not.
inline constexpr const char* NoReplacementMessage =
    "Cannot be replaced safely: no new file may be made beside it, and writing it in place "
    "could leave it damaged";

class LineFileReplacement {
 public:
  // Refuses what cannot be created or written with the file layer's message
  // (CheckFileName, "Is a directory", "Access denied", ...): an existing
  // regular file is opened for writing, untruncated, as a test. With
  // holdEarlier, that descriptor of a file that is replaced stays open until
  // this object goes, so that the earlier file's blocks are freed then (by
  // whichever thread destroys it) and not by the rename that replaces it.
  // With InPlace::Refused, a regular file that would be written in place is
  // refused with NoReplacementMessage instead.
  explicit LineFileReplacement(const std::string& name, bool holdEarlier = false,
                               InPlace inPlace = InPlace::Allowed);

  // Writes to the open descriptor fd (such as stdout) as it stands, through
  // a descriptor of its own; name is what the failures are tied to.
  LineFileReplacement(int fd, const std::string& name);
  ~LineFileReplacement();  // Discard
  LineFileReplacement(const LineFileReplacement&) = delete;
  LineFileReplacement& operator=(const LineFileReplacement&) = delete;

  // Empties a file that is written in place (note 3). Called once the run
  // holds its error log, so that a run refused there leaves the file whole.
  void EmptyInPlace();

  TextFileWriter& Lines() { return writer_; }

  // The temporary file until it is put in place or discarded; empty when
  // the file is written in place.
  const std::string& TempName() const { return temp_; }

  // Flushes and closes; a temporary file is made durable (fsync) first.
  void Close();

  // After Close: puts the temporary file in the target's place and makes
  // that durable (fsync of its folder). When the folder's sync fails the new
  // file is in place but may not outlive a crash: the failure names the
  // folder.
  void Publish();

  // For a batch of files made durable together (LineFileBatch), in place of
  // Close and Publish: Finish flushes and starts the temporary file on its
  // way to the disk without waiting; Sync waits until it is durable (fsync)
  // and closes it; PutInPlace renames it over the target and returns the
  // folder to sync, or the empty text when nothing was renamed.
  void Finish();
  void Sync();
  std::string PutInPlace();

  // For a failure path, errors ignored: removes the temporary file and leaves
  // the target as it was; a file written in place keeps what was written.
  void Discard() noexcept;

 private:
  void Open(InPlace inPlace);  // the constructor's work, its failures not yet tied to name_

  std::string name_;    // as given; every failure is tied to it
  std::string target_;  // the name to replace, links followed
  std::string temp_;    // the temporary file; empty when written in place
  TextFileWriter writer_;
  int emptyInPlace_ = -1;    // the descriptor of writer_ until EmptyInPlace
  HeldDescriptor finished_;  // the temporary file's descriptor from Finish until Sync
  bool holdEarlier_ = false;
  HeldDescriptor earlier_;  // the replaced file, with holdEarlier
};

// Makes the entries of files renamed into folder durable (fsync); throws the
// file layer's message tied to folder when it cannot.
void SyncFolder(const std::string& folder);

}  // namespace vazivirire1
