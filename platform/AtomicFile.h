#pragma once
// A file replaced all at once: the bytes go to a temporary file in the same
// folder, which is synced and renamed over the target only on Commit. A failure
// or a crash at any point leaves the old file whole; an uncommitted temporary
// file is removed, and one that a killed save left behind goes with the next
// save of its target.
//
// A symbolic link stays a link: the file it points to is replaced, or made
// when it does not exist yet. An existing file the user may not write is not
// replaced (EACCES), as writing it in place would have failed.
//
// The whole-file reader below is the one every reader of a file uses.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archive.h"

class AtomicFile : public ByteSink {
  public:
    // Creates the temporary file at once, after removing the leftovers of
    // killed saves of the same target; check IsOpen (or the outcome of a
    // later Write or Commit, which fail when it did not open).
    explicit AtomicFile(std::string path);
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const void* data, std::size_t size) override;
    // Flushes, syncs, gives the file the old file's permissions and renames it
    // over the target. False, with the target untouched, when any step failed
    // or an earlier write did.
    bool Commit();
    // Drops the temporary file; the target stays as it was.
    void Discard();

    // The target as given, and the error of the first failed step.
    const std::string& path() const { return m_path; }
    int errorNumber() const { return m_errno; }
    // The system's text for errorNumber, empty when nothing failed.
    std::string errorText() const;

  private:
    bool Flush();
    void Fail(int error);

    std::string m_path;    // as given
    std::string m_target;  // the file that is replaced (symbolic links followed)
    std::string m_temp;
    int m_fd = -1;
    int m_errno = 0;
    bool m_committed = false;
    std::vector<char> m_buffer;
};

// Replaces the file at path by bytes. On failure returns false and sets
// *errorNumber (when given) to the system's error number.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         int* errorNumber = nullptr);

// The most a whole-file read takes in: the largest document.
inline constexpr std::size_t kMaxWholeFileBytes = std::size_t{512} << 20;

// Reads a whole regular file of at most maxBytes. A FIFO, a device or a
// socket is refused without waiting for a writer (EBADFD), a folder too
// (EISDIR), and a file larger than maxBytes (EFBIG) without reading more than
// one byte beyond it. False, with bytes empty and *errorNumber set, when the
// file cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, int* errorNumber = nullptr,
                   std::size_t maxBytes = kMaxWholeFileBytes);

// The system's text for an error number.
std::string SystemErrorText(int errorNumber);
