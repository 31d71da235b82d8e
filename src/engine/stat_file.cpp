/*
 * Implements the statistics file: a fixed 37-byte header codec, and a locked wrapper that writes
 * records one after another through a growing write buffer and reads or writes elsewhere with
 * positioned system calls. Every public call takes m_lock, and the helpers named Locked expect it
 * to be held already. Reads, direct writes, Size, Sync and Truncate flush the buffered bytes
 * first, so they see and act on everything appended. A sequential run starts at the offset given
 * to Seek; Append, or Reserve then Commit, fill the buffer, and each flush writes bytes
 * m_pending..m_used at m_writePos and moves m_writePos past them.
 */
#include "engine/stat_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/stat_record.h"
#include "platform/little_endian.h"
#include "platform/save_file.h"
#include "platform/system_error.h"

namespace kelton {

namespace {

// The write buffer starts small and takes its full size once it fills: an
// append of a few records then takes memory the process has used before,
// where a buffer of full size would be fresh pages, each a page fault, for
// every view. Its full size is a quarter of a megabyte: on a virtual
// machine a page's first touch costs more than the system calls a larger
// buffer saves, and the buffer stays in the core's cache while the kernel
// copies it out.
constexpr size_t kFirstWriteBufferBytes = size_t(64) << 10;
constexpr size_t kWriteBufferBytes = size_t(256) << 10;
// A strided run is read in pieces of about this size: small enough that
// the piece stays in the core's cache while its records are picked out,
// and under the allocator's threshold for a mapping of its own.
constexpr int64_t kStridedReadBytes = int64_t(120) << 10;

} // namespace

void StatHeader::SetMagic()
{
    std::memcpy(Magic.data(), kStatMagic, kStatMagicLen);
}

bool StatHeader::MagicOk() const
{
    return std::memcmp(Magic.data(), kStatMagic, kStatMagicLen) == 0;
}

void StatHeader::Encode(char* out) const
{
    std::memcpy(out, Magic.data(), kStatMagicLen);
    // The offsets follow the 25 magic bytes, and Decode must read the same ones.
    WriteLe<int32_t>(out + 25, RecLen);
    WriteLe<int32_t>(out + 29, Count);
    WriteLe<int32_t>(out + 33, View);
}

StatHeader StatHeader::Decode(const char* in)
{
    // Decode checks nothing: MagicOk and the caller judge the magic and the values.
    StatHeader header;
    std::memcpy(header.Magic.data(), in, kStatMagicLen);
    header.RecLen = ReadLe<int32_t>(in + 25);
    header.Count = ReadLe<int32_t>(in + 29);
    header.View = ReadLe<int32_t>(in + 33);
    return header;
}

StatFile::~StatFile()
{
    // The result of the last flush is dropped here, so a failed final write shows only through
    // Error.
    Close();
}

bool StatFile::Create(const QString& path)
{
    std::lock_guard lock(m_lock);
    // Any file open before is flushed and closed under its old name first; its failure reason is
    // then cleared, so Error speaks only of this file.
    CloseLocked();
    m_error.clear();
    m_errorNumber = 0;
    m_file.setFileName(path);
    // Cleared before each QFile call so that FailFile reads the errno this call set, not a stale
    // one.
    errno = 0;
    // A file that cannot be removed fails the call instead of being truncated in place.
    if (m_file.exists() && !m_file.remove()) {
        FailFile();
        return false;
    }
    errno = 0;
    // Unbuffered keeps QFile from holding bytes of its own; the only buffer is this class's,
    // written with pwrite on the handle.
    if (m_file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
        return true;
    FailFile();
    return false;
}

bool StatFile::Open(const QString& path)
{
    std::lock_guard lock(m_lock);
    CloseLocked();
    m_error.clear();
    m_errorNumber = 0;
    m_file.setFileName(path);
    errno = 0;
    if (m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return true;
    FailFile();
    return false;
}

QString StatFile::Error() const
{
    std::lock_guard lock(m_lock);
    return m_error;
}

int StatFile::ErrorNumber() const
{
    std::lock_guard lock(m_lock);
    return m_errorNumber;
}

void StatFile::ForgetFailure()
{
    std::lock_guard lock(m_lock);
    // A failed run keeps nothing buffered.
    if (m_pending == m_used)
        m_failed = false;
    m_error.clear();
    m_errorNumber = 0;
}

void StatFile::Fail(int err, const QString& reason)
{
    // Only the first reason is kept; later failures do not overwrite it until Create, Open or
    // ForgetFailure clears it.
    if (!m_error.isEmpty())
        return;
    // An empty reason becomes a fixed generic message, so Error is never empty once a failure was
    // recorded.
    m_error = reason.isEmpty() ? QStringLiteral("无法写入文件") : reason;
    m_errorNumber = err;
}

void StatFile::Fail(int err)
{
    Fail(err, SystemErrorText(err));
}

void StatFile::FailFile()
{
    // errno is saved at once, before any other call can change it.
    const int err = errno;
    Fail(FileErrorNumber(m_file, err), FileErrorText(m_file, err));
}

bool StatFile::Close()
{
    std::lock_guard lock(m_lock);
    return CloseLocked();
}

bool StatFile::CloseLocked()
{
    // Closing a closed file does nothing and succeeds, which lets Create and Open call this
    // unconditionally.
    if (!m_file.isOpen())
        return true;
    // The file is closed and the buffer state reset whether or not this flush worked; only the
    // result tells.
    const bool ok = FlushLocked();
    m_file.close();
    // The buffer is freed, so the next file starts again from the small first size.
    m_buffer.reset();
    m_capacity = 0;
    m_pending = 0;
    m_used = 0;
    m_writePos = 0;
    m_failed = false;
    return ok;
}

bool StatFile::IsOpen() const
{
    std::lock_guard lock(m_lock);
    return m_file.isOpen();
}

int64_t StatFile::Size()
{
    std::lock_guard lock(m_lock);
    // The flush makes the size include appended bytes; -1 means that flush failed.
    if (!FlushLocked())
        return -1;
    return m_file.size();
}

bool StatFile::ReadHeader(StatHeader& header)
{
    // A file shorter than 37 bytes fails here, because pread returns 0 at the end of the file.
    char bytes[kStatHeaderLen];
    if (!ReadAt(0, bytes, kStatHeaderLen))
        return false;
    header = StatHeader::Decode(bytes);
    return true;
}

bool StatFile::WriteHeader(const StatHeader& header)
{
    char bytes[kStatHeaderLen];
    header.Encode(bytes);
    return WriteAt(0, bytes, kStatHeaderLen);
}

bool StatFile::ReadAt(int64_t offset, void* data, int64_t len)
{
    std::lock_guard lock(m_lock);
    return m_file.isOpen() && FlushLocked() && ReadLocked(offset, data, len);
}

bool StatFile::WriteAt(int64_t offset, const void* data, int64_t len)
{
    std::lock_guard lock(m_lock);
    return m_file.isOpen() && FlushLocked() && WriteLocked(offset, data, len);
}

bool StatFile::ReadStrided(int64_t first, int64_t step, int64_t count, int64_t len, void* out)
{
    if (count <= 0)
        return true;
    // step must be at least len so that each slice lies inside its own record.
    if (len <= 0 || step < len || first < 0)
        return false;
    std::lock_guard lock(m_lock);
    if (!m_file.isOpen() || !FlushLocked())
        return false;
    // Records per piece, at least 1 and at most count. Example: step 2000 gives 122880 / 2000 = 61
    // records, read as (61 - 1) * 2000 + len bytes; a step above 120 KiB gives one record per
    // piece, and the piece is only len bytes.
    const int64_t perPiece = std::min(count, std::max<int64_t>(1, kStridedReadBytes / step));
    // The piece spans from the first record's start to the end of the last slice, so nothing after
    // the last slice is read.
    const std::unique_ptr<char[]> piece(new char[static_cast<size_t>((perPiece - 1) * step + len)]);
    char* to = static_cast<char*>(out);
    for (int64_t done = 0; done < count;) {
        const int64_t take = std::min(perPiece, count - done);
        // The last piece may hold fewer records; its read shrinks with take.
        if (!ReadLocked(first + done * step, piece.get(), (take - 1) * step + len))
            return false;
        for (int64_t k = 0; k < take; ++k, to += len)
            std::memcpy(to, piece.get() + k * step, static_cast<size_t>(len));
        done += take;
    }
    return true;
}

// Positioned reads and writes: the file has no position of its own to keep.
bool StatFile::ReadLocked(int64_t offset, void* data, int64_t len)
{
    if (offset < 0 || len < 0)
        return false;
    char* bytes = static_cast<char*>(data);
    while (len > 0) {
        // pread takes its own offset and leaves the file position alone; an interrupted call is
        // retried.
        const ssize_t got = ::pread(m_file.handle(), bytes, static_cast<size_t>(len), offset);
        if (got < 0 && errno == EINTR)
            continue;
        // Only a system error is recorded; a read that hits the end of the file (got 0) fails with
        // no reason set.
        if (got < 0)
            Fail(errno);
        if (got <= 0)
            return false;
        bytes += got;
        offset += got;
        len -= got;
    }
    return true;
}

bool StatFile::WriteLocked(int64_t offset, const void* data, int64_t len)
{
    if (offset < 0 || len < 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (len > 0) {
        const ssize_t put = ::pwrite(m_file.handle(), bytes, static_cast<size_t>(len), offset);
        if (put < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is recorded with its own message and error number 0.
        if (put <= 0) {
            if (put < 0)
                Fail(errno);
            else
                Fail(0, QStringLiteral("无法写入全部内容"));
            return false;
        }
        bytes += put;
        offset += put;
        len -= put;
    }
    return true;
}

bool StatFile::Seek(int64_t offset)
{
    std::lock_guard lock(m_lock);
    if (!m_file.isOpen() || !FlushLocked() || offset < 0)
        return false;
    m_failed = false;
    // With m_used at 0, Reserve can keep no bytes written before the Seek; the buffer's memory
    // stays for the new run.
    m_pending = 0;
    m_used = 0;
    m_writePos = offset;
    return true;
}

bool StatFile::Append(const void* data, int64_t len)
{
    std::lock_guard lock(m_lock);
    if (!m_file.isOpen() || m_failed || len < 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    while (len > 0) {
        // Once the buffer is full, MakeRoom flushes it and starts it anew, growing it from 64 to
        // 256 KiB the first time, so a large append goes out in buffer-sized writes.
        if (m_used == m_capacity && !MakeRoom(1, 0))
            return false;
        const size_t take = std::min(static_cast<size_t>(len), m_capacity - m_used);
        std::memcpy(m_buffer.get() + m_used, bytes, take);
        m_used += take;
        bytes += take;
        len -= static_cast<int64_t>(take);
    }
    return true;
}

void* StatFile::Reserve(int64_t len, int64_t keep)
{
    std::lock_guard lock(m_lock);
    // keep cannot exceed the bytes still in the buffer, and both lengths are capped at
    // kMaxRecordBytes, which bounds the buffer MakeRoom may allocate.
    if (!m_file.isOpen() || m_failed || len <= 0 || keep < 0 || static_cast<uint64_t>(keep) > m_used ||
        len > StatLayout::kMaxRecordBytes || keep > StatLayout::kMaxRecordBytes || !MakeRoom(len, keep))
        return nullptr;
    return m_buffer.get() + m_used;
}

bool StatFile::Commit(int64_t len)
{
    std::lock_guard lock(m_lock);
    // Commit is only checked against the room left in the buffer, not against the length passed to
    // Reserve.
    if (!m_file.isOpen() || m_failed || len < 0 || static_cast<uint64_t>(len) > m_capacity - m_used)
        return false;
    m_used += static_cast<size_t>(len);
    return true;
}

bool StatFile::MakeRoom(int64_t len, int64_t keep)
{
    const size_t room = static_cast<size_t>(len);
    // With room enough nothing moves, so the kept bytes and a pointer from an earlier Reserve stay
    // where they were.
    if (room <= m_capacity - m_used)
        return true;
    // Everything pending is written first; the kept bytes are copied only so that the caller can
    // go on reading them.
    if (!FlushLocked())
        return false;
    // The buffer starts anew with the kept bytes at its front: in place, or
    // in a larger buffer when it was the small first one or cannot take them
    // and the room.
    const size_t kept = static_cast<size_t>(keep);
    size_t capacity = m_capacity;
    // Capacity steps: 0 becomes 64 KiB, the full 64 KiB buffer becomes 256 KiB, and 256 KiB stays
    // unless kept plus room exceed it, e.g. 200 KiB kept and 100 KiB asked give 300 KiB.
    if (capacity < kWriteBufferBytes)
        capacity = capacity == 0 ? kFirstWriteBufferBytes : kWriteBufferBytes;
    capacity = std::max(capacity, kept + room);
    const char* from = m_buffer.get() + (m_used - kept);
    if (capacity != m_capacity) {
        std::unique_ptr<char[]> larger(new char[capacity]);
        if (kept > 0)
            std::memcpy(larger.get(), from, kept);
        m_buffer = std::move(larger);
        m_capacity = capacity;
    } else if (kept > 0) {
        // memmove, because the kept bytes and their new place at the front can overlap.
        std::memmove(m_buffer.get(), from, kept);
    }
    // The kept bytes went out in the flush above, so they count as written, and m_writePos already
    // lies past them.
    m_pending = kept;
    m_used = kept;
    return true;
}

bool StatFile::Flush()
{
    std::lock_guard lock(m_lock);
    return FlushLocked();
}

bool StatFile::FlushLocked()
{
    // With nothing pending, the result only reports whether an earlier buffered write failed.
    if (m_pending == m_used)
        return !m_failed;
    const int64_t want = static_cast<int64_t>(m_used - m_pending);
    const char* from = m_buffer.get() + m_pending;
    // m_pending moves before the write, so bytes that failed are dropped rather than written again
    // by a later flush.
    m_pending = m_used;
    // Once a buffered write failed, later flushes write nothing and keep failing.
    if (m_failed || !WriteLocked(m_writePos, from, want)) {
        m_failed = true;
        return false;
    }
    m_writePos += want;
    return true;
}

bool StatFile::Sync()
{
    std::lock_guard lock(m_lock);
    if (!m_file.isOpen() || !FlushLocked())
        return false;
    if (SyncFile(m_file.handle(), m_file.fileName()))
        return true;
    // The reason is taken from errno as SyncFile left it.
    Fail(errno);
    return false;
}

bool StatFile::Truncate(int64_t size)
{
    std::lock_guard lock(m_lock);
    if (!m_file.isOpen() || !FlushLocked())
        return false;
    errno = 0;
    if (m_file.resize(size))
        return true;
    FailFile();
    return false;
}

} // namespace kelton
