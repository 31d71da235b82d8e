/*
 * Collects the bytes a Qt writer gives writeData in m_pending and hands them to the
 * CheckedSaveFile whenever 64 KiB or more have gathered, and the rest on close; m_tail keeps a
 * copy of the newest 64 bytes for EndsWith.
 */
#include "platform/save_file_device.h"

#include <algorithm>

namespace kelton {

namespace {

constexpr qsizetype kPieceBytes = qsizetype(64) << 10;
constexpr qsizetype kTailBytes = 64;

} // namespace

SaveFileDevice::SaveFileDevice(CheckedSaveFile& file) : m_file(file) {}

void SaveFileDevice::close()
{
    if (isOpen())
        static_cast<void>(WritePending());
    QIODevice::close();
}

bool SaveFileDevice::EndsWith(QByteArrayView tail) const
{
    QByteArrayView end(m_tail);
    while (!end.isEmpty() && (end.back() == '\n' || end.back() == '\r'))
        end.chop(1);
    return end.endsWith(tail);
}

qint64 SaveFileDevice::readData(char*, qint64)
{
    return -1;
}

qint64 SaveFileDevice::writeData(const char* data, qint64 len)
{
    if (m_file.Failed())
        return -1;
    m_pending.append(data, len);
    // Only the last kTailBytes of this write are appended, and the trim below keeps the newest 64;
    // e.g. a full tail plus a 10-byte write reaches 74 bytes and loses its first 10.
    m_tail.append(data + std::max<qint64>(0, len - kTailBytes), std::min<qint64>(len, kTailBytes));
    if (m_tail.size() > kTailBytes)
        m_tail.remove(0, m_tail.size() - kTailBytes);
    if (m_pending.size() >= kPieceBytes && !WritePending())
        return -1;
    return len;
}

bool SaveFileDevice::WritePending()
{
    const bool written = m_file.Write(m_pending);
    // The pending bytes are dropped whether or not the write succeeded, so a failed piece is never
    // sent twice.
    m_pending.truncate(0);
    return written;
}

} // namespace kelton
