#pragma once
// One running copy of the game owns a data folder: each copy keeps the whole record in memory and
// writes all of it, so a second copy on the same folder would overwrite what the first earned.
//
// The owner holds a kernel lock (flock) on the file "romp.lock" in the folder for as long as this
// object lives; the kernel drops it when the process ends, however it ends, so a killed run never
// blocks the next one. The owner writes its process id into the file for whoever finds it taken.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace romp {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "romp.lock";

  enum class State {
    Owned,        // this process owns the folder
    Taken,        // another running process owns it
    Unavailable,  // no lock could be taken (see Problem): nobody can be kept out
  };

  // Creates the folder when missing and tries once, without waiting.
  explicit DataFolderLock(std::filesystem::path dir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State GetState() const { return state_; }
  const std::filesystem::path& Folder() const { return dir_; }
  // Taken: the owner's process id as it wrote it; 0 when it is not known.
  pid_t OwnerPid() const { return ownerPid_; }
  // Unavailable: why, in a few words.
  const std::string& Problem() const { return problem_; }
  // Unavailable only because this user may not write in the folder; then nothing can be saved in it
  // either, and the store says so itself.
  bool FolderReadOnly() const { return folderReadOnly_; }

 private:
  std::filesystem::path dir_;
  int fd_ = -1;
  State state_ = State::Unavailable;
  pid_t ownerPid_ = 0;
  std::string problem_;
  bool folderReadOnly_ = false;
};

}  // namespace romp
