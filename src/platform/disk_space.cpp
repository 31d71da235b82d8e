/*
 * Measures the free room on the file system holding a path with statvfs, rounds file sizes up to
 * whole blocks, and writes byte counts for messages.
 */
#include "platform/disk_space.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <QFile>
#include <QFileInfo>

namespace kelton {

int64_t DiskRoom::Taken(int64_t size) const
{
    const int64_t block = std::max<int64_t>(Block, 1);
    // Negative sizes count as zero, and a block of zero counts as one. Example: 5000 bytes with
    // 4096-byte blocks gives (5000 + 4095) / 4096 = 2 blocks, so 8192 bytes.
    return (std::max<int64_t>(size, 0) + block - 1) / block * block;
}

DiskRoom RoomOnDisk(const QString& path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (;;) {
        struct statvfs fs {};
        const QByteArray name = QFile::encodeName(at);
        int result = 0;
        // A call interrupted by a signal is retried.
        do {
            result = ::statvfs(name.constData(), &fs);
        } while (result != 0 && errno == EINTR);
        if (result == 0) {
            const int64_t block = fs.f_frsize > 0 ? static_cast<int64_t>(fs.f_frsize) : 1;
            // A process with effective uid 0 also gets the reserved blocks (f_bfree). Any other
            // process gets f_bavail. Both are counted in f_frsize units.
            const auto blocks = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
            return {static_cast<int64_t>(blocks) * block, block};
        }
        const QString above = QFileInfo(at).absolutePath();
        // The walk goes up only past paths that do not exist. Any other error, or reaching the
        // root, gives the default DiskRoom, whose Free is -1.
        if (errno != ENOENT || above == at)
            return {};
        at = above;
    }
}

QString ByteCountText(int64_t bytes, bool roundUp)
{
    bytes = std::max<int64_t>(bytes, 0);
    if (bytes < 1024)
        return QString::number(bytes) + QChar(QChar::Nbsp) + QStringLiteral("字节");
    static constexpr const char* kUnits[] = {"KB", "MB", "GB", "TB"};
    constexpr int kLastUnit = 3;
    int unit = 0;
    double value = static_cast<double>(bytes) / 1024.0;
    while (value >= 1024.0 && unit < kLastUnit) {
        value /= 1024.0;
        ++unit;
    }
    // Example: 3,670,016 bytes gives 3.5 MB. Scaled by ten that is 35, and the result is shown
    // with one decimal.
    const double scale = value < 10.0 ? 10.0 : 1.0;
    // A count that is whole in the unit shown stays as it is, whatever the
    // binary fraction the division left.
    constexpr double kEdge = 1e-9;
    const double scaled = value * scale;
    const double shown = (roundUp ? std::ceil(scaled - kEdge) : std::floor(scaled + kEdge)) / scale;
    const bool whole = shown == std::floor(shown);
    return QString::number(shown, 'f', whole ? 0 : 1) + QChar(QChar::Nbsp) + QLatin1String(kUnits[unit]);
}

} // namespace kelton
