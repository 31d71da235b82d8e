#pragma once

#include <cstdint>
#include <initializer_list>

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace kelton {

// What a save did: whether the new content is in place, how many bytes it
// wrote, and, when it failed, why, in words a message can show
// (SystemErrorText), with the system's error number where the system said
// why (WhenWritableAgain picks a message's remedy by it).
struct SaveOutcome {
    bool Ok = false;
    int64_t Written = 0;
    QString Reason; // empty when Ok
    int Error = 0;  // errno of the failure; 0 when Ok or the program refused on its own

    explicit operator bool() const { return Ok; }
};

// The reason of a save that had nothing to write.
inline constexpr char16_t kNothingWritten[] = u"没有可写入的内容";

// Writes a user file whole, the one way every file of the program is
// written. The content goes to a temporary file beside the target, every
// write straight to the system and checked; Commit syncs it, checks it, and
// only then puts it in place of the old file and syncs the folder, so that
// the new name survives a power cut too. On any failure the temporary file
// goes and the old file stays as it was, byte for byte; writing nothing is
// a failure as well. The old file's blocks are freed on a thread of its
// own, and the next save waits for that before it begins, so that it finds
// the room the old file took.
//
// QSaveFile alone is not enough: Qt 6.4's commit() puts a short file in
// place when its last buffered write fails (a full disk), and reports
// success. Here nothing is ever left in a buffer for it to flush. Its
// commit() also syncs the content once more, with an fdatasync whose
// failure it ignores: three syncs in all, one more than a plain durable
// write, the price of writing every user file through QSaveFile.
//
//   CheckedSaveFile file(path);
//   if (!file.Open()) ... file.Reason()
//   file.Write(a); file.Write(b);            // false once a write failed
//   const SaveOutcome out = file.Commit();   // out.Ok, out.Written, out.Reason
class CheckedSaveFile {
public:
    explicit CheckedSaveFile(const QString& path);
    // A write not committed is cancelled.
    ~CheckedSaveFile();
    CheckedSaveFile(const CheckedSaveFile&) = delete;
    CheckedSaveFile& operator=(const CheckedSaveFile&) = delete;

    // Creates the temporary file. False, with the reason, when it cannot.
    bool Open();
    // Appends the bytes. False once any write failed; later writes then do
    // nothing and Commit fails with the first reason.
    bool Write(QByteArrayView bytes);
    // Puts the complete content in place, as described above. Once only.
    SaveOutcome Commit();
    // Drops what was written; the old file stays.
    void Cancel();
    // The permissions the file is put in place with (0644: plain data),
    // instead of those of the file it replaces, which it keeps otherwise.
    // After Open; false, with the reason, when they cannot be set.
    bool SetMode(unsigned mode);

    bool IsOpen() const { return m_file.isOpen(); }
    bool Failed() const { return !m_reason.isEmpty(); }
    int64_t Written() const { return m_written; }
    const QString& Reason() const { return m_reason; }
    // The system's error number of the first failure (SaveOutcome::Error).
    int ErrorNumber() const { return m_error; }

private:
    // Keeps the first failure: err is errno where the system said why.
    void Fail(int err, const QString& reason);
    void Fail(int err);
    // A call of m_file failed; err is errno right after it (FileErrorText).
    void FailFile(int err);

    QSaveFile m_file;
    int64_t m_written = 0;
    QString m_reason;
    int m_error = 0;
};

// Waits until the files replaced by saves so far are let go and their room
// is free.
void WaitForReplacedFiles();

// Whether a save may replace the file at path, asked before it is written:
// a file the user made read-only is left alone whoever runs the program (an
// administrator could write it all the same) and fails with "文件是只读的"
// and EACCES, so that every user file read-only says the same; a file this
// user may not write fails with the system's reason. Ok when the file may
// be replaced or is not there.
SaveOutcome ReplaceableFile(const QString& path);

// Writes bytes as the whole content of a file through CheckedSaveFile.
SaveOutcome SaveWholeFile(const QString& path, QByteArrayView bytes);
// The same with the content in pieces, written one after another as they
// stand (no copy of them joined).
SaveOutcome SaveWholeFile(const QString& path, std::initializer_list<QByteArrayView> pieces);

// Syncs an open file's content to disk, so that it survives a power cut.
// False when the system refuses.
bool SyncFile(int fd, const QString& path);
// Syncs a folder's entries to disk (after a file in it was renamed or
// created). False when the system refuses.
bool SyncFolder(const QString& folder);

// Told of every sync that succeeded, in order, with the path of the file
// or folder synced (a new file's content under its final name). Tests
// install one to check what reaches the disk before what.
class IFileSyncWatch {
public:
    virtual ~IFileSyncWatch() = default;
    virtual void Synced(const QString& path) = 0;
};

} // namespace kelton
