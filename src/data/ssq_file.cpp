/*
 * Reads and writes a keyed container in which every byte of the file is stored as a 16-bit
 * little-endian value. The layout is a header, then one position table per stream, then a block
 * area holding the data and record streams as shuffled fixed-size blocks. The header is offset by
 * the fixed key alone, and the tables add per-slot salts kept in the header. The blocks add the
 * caller's key table (the fixed key in a first-write file) and the salts, all scaled by the slot's
 * place r + 1. Calls go SetKey, then OpenSsqFile or CreateSsqFile, then SetData and UpData, with
 * m_open gating the writing side. Each UpData draws a new block size, new salts and a new block
 * order.
 */
#include "data/ssq_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "data/app_tables.h"
#include "data/text_helpers.h"
#include "platform/little_endian.h"
#include "platform/save_file.h"

namespace kelton {

namespace {

// The key of the header, the position tables and first-write blocks.
constexpr char kFixedKey[] = "813460725194036";

constexpr int kHeaderFileBytes = 2 * CSsqFile::kHeaderBytes;
constexpr int kSignatureBytes = 50;
constexpr int kFirstFlagAt = 50;
constexpr int kBlockSizeAt = 52;
constexpr int kDataBlocksAt = 56;
constexpr int kRecBlocksAt = 60;
constexpr int kSaltAt = 64;
constexpr int kRecCountAt = 96;

int FixedCode(int64_t i)
{
    return static_cast<unsigned char>(kFixedKey[i % CSsqFile::kKeyLength]);
}

int16_t ReadInt16(const QByteArray& bytes, int64_t offset)
{
    return ReadLe<int16_t>(bytes.constData() + offset);
}

void WriteInt16(QByteArray& bytes, int64_t offset, int16_t value)
{
    WriteLe<int16_t>(bytes.data() + offset, value);
}

bool FitsInt16(int64_t value)
{
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

using Keys = std::array<int32_t, CSsqFile::kKeyLength>;
using Salts = std::array<int32_t, CSsqFile::kKeyLength>;

Keys FixedKeys()
{
    Keys k{};
    for (int r = 0; r < CSsqFile::kKeyLength; ++r)
        k[r] = FixedCode(r);
    return k;
}

// Decodes a position table of n entries at offset: 4 bytes per entry.
bool ReadPositionTable(const QByteArray& file, int64_t offset, int64_t n, const Salts& salt,
                       std::vector<int32_t>& out)
{
    out.assign(static_cast<size_t>(n), 0);
    for (int64_t e = 0; e < n; ++e) {
        uint32_t pos = 0;
        for (int k = 0; k < 4; ++k) {
            // The slot r runs on across entries (i = 4e + k), so the salts cycle over the whole
            // table rather than per entry. The four bytes are assembled low byte first.
            const int64_t i = 4 * e + k;
            const int r = static_cast<int>(i % CSsqFile::kKeyLength);
            const int value = ReadInt16(file, offset + 2 * i);
            // This inverts the table encoding (byte - fixed) * (r + 1) + salt. Any result outside
            // 0..255 rejects the whole container.
            const int64_t byte = RoundHalfEven(static_cast<double>(value - salt[r]) / (r + 1)) + FixedCode(r);
            if (byte < 0 || byte > 255)
                return false;
            pos |= static_cast<uint32_t>(byte) << (8 * k);
        }
        out[static_cast<size_t>(e)] = static_cast<int32_t>(pos);
    }
    return true;
}

// Decodes the blocks of one stream; every block must lie inside the block
// area of the file.
bool ReadBlocks(const QByteArray& file, const std::vector<int32_t>& positions, int blockSize,
                int64_t areaStart, const Keys& key, const Salts& salt, QByteArray& out)
{
    const int64_t size = file.size();
    out = QByteArray(static_cast<qsizetype>(positions.size()) * blockSize, '\0');
    for (size_t b = 0; b < positions.size(); ++b) {
        // Positions are stored one-based. A block must start inside the block area, and its 2 *
        // blockSize file bytes must lie within the file.
        const int64_t at = static_cast<int64_t>(positions[b]) - 1;
        if (at < areaStart || at + 2 * static_cast<int64_t>(blockSize) > size)
            return false;
        for (int j = 0; j < blockSize; ++j) {
            const int64_t i = static_cast<int64_t>(b) * blockSize + j;
            const int r = static_cast<int>(i % CSsqFile::kKeyLength);
            const int value = ReadInt16(file, at + 2 * j);
            // This inverts (byte + key) * (r + 1) - salt. Example with r = 2, key 100 and salt 40:
            // byte 65 is stored as 165 * 3 - 40 = 455, and (455 + 40) / 3 - 100 gives 65 again.
            const int64_t byte = RoundHalfEven(static_cast<double>(value + salt[r]) / (r + 1)) - key[r];
            if (byte < 0 || byte > 255)
                return false;
            out[static_cast<qsizetype>(i)] = static_cast<char>(byte);
        }
    }
    return true;
}

} // namespace

CSsqFile::CSsqFile(std::function<double()> random) : m_random(std::move(random)) {}

CSsqFile::~CSsqFile()
{
    CloseSsqFile();
}

double CSsqFile::NextRandom()
{
    // Uses m_random when one was given, else Qt's global generator. NaN and negatives become 0,
    // and 1 or more becomes the largest double below 1. So r * 45 rounds into 0..45, and r * 256
    // truncates into 0..255.
    const double r = m_random ? m_random() : QRandomGenerator::global()->generateDouble();
    if (!(r >= 0.0))
        return 0.0;
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);
}

int32_t CSsqFile::RecCount() const
{
    return m_header.Int32(kRecCountAt);
}

bool CSsqFile::SignatureBytes(std::array<uint8_t, 50>& out) const
{
    const QString& signature = SsqSignature();
    if (signature.size() != kSignatureBytes)
        return false;
    for (int i = 0; i < kSignatureBytes; ++i) {
        const char16_t c = signature[i].unicode();
        if (c > 255)
            return false;
        out[i] = static_cast<uint8_t>(c);
    }
    return true;
}

bool CSsqFile::SetKey(const QString& sKey)
{
    if (sKey.size() > kKeyLength)
        return false;
    for (int i = 0; i < kKeyLength; ++i) {
        m_keyCodes[i] = i < sKey.size() ? static_cast<int32_t>(sKey[i].unicode()) : 0;
        // Key codes past the key's end are 0. Each table entry adds twice m, where m = i for even
        // i and 14 - i for odd i; at i = 3 a code of 65 gives 65 + 22 = 87.
        const int m = (i % 2 == 0) ? i : 14 - i;
        m_keyTable[i] = m_keyCodes[i] + 2 * m;
    }
    return true;
}

bool CSsqFile::CloseSsqFile()
{
    // Only the open flag is dropped; the streams, positions and header stay in memory.
    if (!m_open)
        return false;
    m_open = false;
    return true;
}

bool CSsqFile::OpenSsqFile(const QString& sFile, bool& bFirst)
{
    // Closing first means a failed open leaves the object closed.
    CloseSsqFile();
    const bool keySet = std::any_of(m_keyTable.begin(), m_keyTable.end(), [](int32_t k) { return k != 0; });
    if (sFile.isEmpty() || !keySet)
        return false;
    QFile file(sFile);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const bool complete = file.error() == QFileDevice::NoError;
    file.close();
    if (!complete || !ReadContainer(bytes)) {
        m_data.clear();
        m_record.clear();
        m_dataPos.clear();
        m_recPos.clear();
        return false;
    }
    m_fileName = sFile;
    m_open = true;
    // bFirst is only ever set to true here and never reset, so the caller must start it as false.
    if (m_header.Int16(kFirstFlagAt) == 1) {
        bFirst = true;
        // A first-write container is keyed with the fixed key only: rekey it
        // with the caller's key at once. The content is read either way.
        UpData(false);
    }
    return true;
}

bool CSsqFile::ReadContainer(const QByteArray& file)
{
    const int64_t size = file.size();
    if (size < kHeaderFileBytes)
        return false;

    LeBytes<kHeaderBytes> header{};
    for (int i = 0; i < kHeaderBytes; ++i) {
        const int byte = ReadInt16(file, 2 * i) + FixedCode(i);
        if (byte < 0 || byte > 255)
            return false;
        header[i] = static_cast<uint8_t>(byte);
    }
    m_header = header;

    std::array<uint8_t, 50> signature{};
    if (!SignatureBytes(signature) || !std::equal(signature.begin(), signature.end(), m_header.begin()))
        return false;

    const int blockSize = m_header.Int16(kBlockSizeAt);
    if (blockSize < kMinBlockSize || blockSize > kMaxBlockSize)
        return false;
    const int64_t dataBlocks = m_header.Int32(kDataBlocksAt);
    const int64_t recBlocks = m_header.Int32(kRecBlocksAt);
    if (dataBlocks < 0 || recBlocks < 0)
        return false;
    const int64_t areaStart = kHeaderFileBytes + 8 * (dataBlocks + recBlocks);
    // The declared tables and blocks must fit in the file; bytes past them are tolerated.
    if (areaStart + 2 * static_cast<int64_t>(blockSize) * (dataBlocks + recBlocks) > size)
        return false;

    Salts salt{};
    for (int r = 0; r < kKeyLength; ++r)
        salt[r] = m_header.Int16(kSaltAt + 2 * r);
    Keys key = FixedKeys();
    // Flag 0 means the caller's key; any other value reads with the fixed key, though OpenSsqFile
    // rekeys only on flag 1.
    if (m_header.Int16(kFirstFlagAt) == 0) {
        for (int r = 0; r < kKeyLength; ++r)
            key[r] = m_keyTable[r];
    }

    m_data.clear();
    m_dataPos.clear();
    if (dataBlocks >= 1) {
        if (!ReadPositionTable(file, kHeaderFileBytes, dataBlocks, salt, m_dataPos) ||
            !ReadBlocks(file, m_dataPos, blockSize, areaStart, key, salt, m_data))
            return false;
    }
    m_record.clear();
    m_recPos.clear();
    // The record stream is read only while the header's record count is positive. Otherwise it
    // stays empty, even when record blocks exist.
    if (RecCount() >= 1 && recBlocks >= 1) {
        if (!ReadPositionTable(file, kHeaderFileBytes + 8 * dataBlocks, recBlocks, salt, m_recPos) ||
            !ReadBlocks(file, m_recPos, blockSize, areaStart, key, salt, m_record))
            return false;
    }
    return true;
}

bool CSsqFile::CreateSsqFile(const QString& sFile)
{
    CloseSsqFile();
    const bool keySet = std::any_of(m_keyTable.begin(), m_keyTable.end(), [](int32_t k) { return k != 0; });
    std::array<uint8_t, 50> signature{};
    // A path that already exists is refused. Nothing reaches disk until UpData, and the header
    // starts zeroed apart from the signature.
    if (sFile.isEmpty() || !keySet || QFileInfo::exists(sFile) || !SignatureBytes(signature))
        return false;
    m_header.fill(0);
    std::copy(signature.begin(), signature.end(), m_header.begin());
    m_data.clear();
    m_record.clear();
    m_dataPos.clear();
    m_recPos.clear();
    m_fileName = sFile;
    m_open = true;
    return true;
}

QByteArray CSsqFile::GetData() const
{
    return m_data;
}

bool CSsqFile::SetData(const QByteArray& nData)
{
    if (nData.isEmpty() || !m_open)
        return false;
    m_data = nData;
    return true;
}

bool CSsqFile::UpData(bool bFirst)
{
    m_writeFailure.clear();
    m_writeError = 0;
    if (!m_open)
        return false;

    // Each write gets a fresh block size, from kMinBlockSize to kMinBlockSize + 45, and fresh
    // salts, so equal content yields different files.
    const int blockSize = kMinBlockSize + static_cast<int>(RoundHalfEven(NextRandom() * 45));
    Salts salt{};
    for (int r = 0; r < kKeyLength; ++r)
        salt[r] = static_cast<int32_t>(NextRandom() * 256);

    // A stream takes its length over the block size plus one blocks, padded
    // with zeros: a length that fills whole blocks still gains one of zeros.
    // An empty stream takes none.
    auto blocksFor = [blockSize](const QByteArray& s) -> int64_t {
        // With blockSize 30, 60 bytes take 60 / 30 + 1 = 3 blocks, the last 30 bytes zeros, while
        // 59 bytes take 2 blocks.
        return s.isEmpty() ? 0 : static_cast<int64_t>(s.size()) / blockSize + 1;
    };
    const int64_t dataBlocks = blocksFor(m_data);
    const int64_t recBlocks = blocksFor(m_record);
    // Refuses a total block count above int32 max divided by 2 * kMaxBlockSize + 8, which is one
    // block's file bytes at kMaxBlockSize plus its 8 table bytes. Nothing is written in that case.
    if (dataBlocks + recBlocks > std::numeric_limits<int32_t>::max() / (2 * kMaxBlockSize + 8))
        return false;
    // The padding stays in m_data after a save, as it does after a read. Readers therefore rely on
    // lengths of their own, as the settings record does with SysInfoLen and GameListLen.
    QByteArray data = m_data.leftJustified(static_cast<qsizetype>(dataBlocks * blockSize), '\0');
    QByteArray record = m_record.leftJustified(static_cast<qsizetype>(recBlocks * blockSize), '\0');

    Keys key = FixedKeys();
    if (!bFirst) {
        for (int r = 0; r < kKeyLength; ++r)
            key[r] = m_keyTable[r];
    }

    const int64_t tableStart = kHeaderFileBytes;
    // Each block has a table entry of 8 file bytes (4 bytes, each stored as an int16) and 2 *
    // blockSize file bytes in the area. The record stream's table and blocks follow the data
    // stream's.
    const int64_t areaStart = tableStart + 8 * (dataBlocks + recBlocks);
    const int64_t total = areaStart + 2 * static_cast<int64_t>(blockSize) * (dataBlocks + recBlocks);
    QByteArray out(static_cast<qsizetype>(total), '\0');

    // Encodes one stream into its blocks at random slots from areaOffset on
    // and its position table at tableOffset.
    auto writeStream = [&](const QByteArray& stream, int64_t blocks, int64_t tableOffset, int64_t areaOffset,
                           std::vector<int32_t>& positions) -> bool {
        std::vector<int64_t> freeSlots(static_cast<size_t>(blocks));
        for (int64_t s = 0; s < blocks; ++s)
            freeSlots[static_cast<size_t>(s)] = s;
        positions.assign(static_cast<size_t>(blocks), 0);
        for (int64_t b = 0; b < blocks; ++b) {
            // Picks one of the blocks - b slots still free, so every slot is used exactly once and
            // the order is shuffled. The clamp keeps t a valid index into the free list.
            int64_t t = RoundHalfEven(NextRandom() * static_cast<double>(blocks - 1 - b));
            t = std::clamp<int64_t>(t, 0, static_cast<int64_t>(freeSlots.size()) - 1);
            const int64_t slot = freeSlots[static_cast<size_t>(t)];
            freeSlots.erase(freeSlots.begin() + t);
            const int64_t at = areaOffset + slot * 2 * blockSize;
            // Positions are stored one-based. Example: with data blocks of 30 bytes, slot 1 starts
            // at areaStart + 60 and is recorded as areaStart + 61.
            positions[static_cast<size_t>(b)] = static_cast<int32_t>(at + 1);
            for (int j = 0; j < blockSize; ++j) {
                const int64_t i = b * blockSize + j;
                const int r = static_cast<int>(i % kKeyLength);
                const int64_t value =
                    (static_cast<int64_t>(static_cast<uint8_t>(stream[static_cast<qsizetype>(i)])) + key[r]) *
                        (r + 1) -
                    salt[r];
                // A failure here returns before the header is changed or anything is saved, so
                // both the file and the object stay as they were.
                if (!FitsInt16(value))
                    return false; // a key whose codes are too large to store
                WriteInt16(out, at + 2 * j, static_cast<int16_t>(value));
            }
        }
        for (int64_t e = 0; e < blocks; ++e) {
            const auto pos = static_cast<uint32_t>(positions[static_cast<size_t>(e)]);
            for (int k = 0; k < 4; ++k) {
                const int64_t i = 4 * e + k;
                const int r = static_cast<int>(i % kKeyLength);
                const int byte = static_cast<int>((pos >> (8 * k)) & 0xFF);
                WriteInt16(out, tableOffset + 2 * i,
                           static_cast<int16_t>((byte - FixedCode(r)) * (r + 1) + salt[r]));
            }
        }
        return true;
    };

    std::vector<int32_t> dataPos;
    std::vector<int32_t> recPos;
    if (!writeStream(data, dataBlocks, tableStart, areaStart, dataPos) ||
        !writeStream(record, recBlocks, tableStart + 8 * dataBlocks,
                     areaStart + 2 * static_cast<int64_t>(blockSize) * dataBlocks, recPos))
        return false;

    // The header is updated before the save so that the encoded copy carries the new values. It is
    // restored from held if the save fails, so the object keeps describing the file on disk.
    const LeBytes<kHeaderBytes> held = m_header;
    m_header.SetInt16(kFirstFlagAt, bFirst ? 1 : 0);
    m_header.SetInt16(kBlockSizeAt, static_cast<int16_t>(blockSize));
    m_header.SetInt32(kDataBlocksAt, static_cast<int32_t>(dataBlocks));
    m_header.SetInt32(kRecBlocksAt, static_cast<int32_t>(recBlocks));
    for (int r = 0; r < kKeyLength; ++r)
        m_header.SetInt16(kSaltAt + 2 * r, static_cast<int16_t>(salt[r]));
    for (int i = 0; i < kHeaderBytes; ++i)
        WriteInt16(out, 2 * i, static_cast<int16_t>(m_header[i] - FixedCode(i)));

    SaveOutcome saved = ReplaceableFile(m_fileName);
    if (saved.Ok)
        saved = SaveWholeFile(m_fileName, out);
    // The reason and error are kept whatever the outcome. A return before this point leaves them
    // empty and 0 from the clearing at entry.
    m_writeFailure = saved.Reason;
    m_writeError = saved.Error;
    if (!saved.Ok) {
        m_header = held;
        return false;
    }
    m_data = data;
    m_record = record;
    m_dataPos = std::move(dataPos);
    m_recPos = std::move(recPos);
    return true;
}

} // namespace kelton
