/*
 * Tests CSsqFile, a keyed container holding a data stream and a record stream in scrambled blocks,
 * against an encoder and decoder written here independently of it. Build lays out a file from a
 * Layout, optionally tampered with just before encoding, for the class to open. Decode takes apart
 * the header, the data position table and the data blocks of a written file, so the writer's
 * output can be checked. Each test works on one file, box.dat, in its own program folder, usually
 * calling SetKey, then OpenSsqFile or CreateSsqFile, then SetData and UpData, then CloseSsqFile. A
 * parameterised suite feeds damaged or cut files to OpenSsqFile and expects a refusal that leaves
 * the file unchanged.
 */
#include "data/ssq_file.h"

#include <deque>
#include <functional>
#include <set>

#include <QFile>

#include <gtest/gtest.h>

#include "data/app_state.h"
#include "support/test_support.h"

namespace kelton {
namespace {

// An independent description of the container format, used to lay out
// files for the reader and to take apart what the writer wrote.
constexpr char kFixed[] = "813460725194036";
// Added position by position to the key's character codes to give the table used for keyed blocks.
constexpr int kAdded[15] = {0, 26, 4, 22, 8, 18, 12, 14, 16, 10, 20, 6, 24, 2, 28};
const QString kSsqKey = QStringLiteral("TestKey");

// Entry i is the code of the key's i-th character plus kAdded[i], or kAdded[i] alone past the
// key's end. An empty key therefore yields kAdded itself, and characters beyond the fifteenth play
// no part.
std::array<int, 15> KeyTableOf(const QString& key)
{
    std::array<int, 15> table{};
    for (int i = 0; i < 15; ++i)
        table[i] = (i < key.size() ? key[i].unicode() : 0) + kAdded[i];
    return table;
}

// Table used when the first-write flag is set: the character codes of kFixed, the same whatever
// key is set.
std::array<int, 15> FixedTable()
{
    std::array<int, 15> table{};
    for (int i = 0; i < 15; ++i)
        table[i] = kFixed[i];
    return table;
}

// Stores the low 16 bits of value, low byte first; higher bits are dropped.
void Put16(QByteArray& out, qsizetype at, int value)
{
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Sign-extends the two bytes, so 0xFFFF reads as -1. A header value below its kFixed code is
// stored as a negative number and comes back right only through this.
int Get16(const QByteArray& in, qsizetype at)
{
    return static_cast<int16_t>(static_cast<uint8_t>(in[at]) | (static_cast<uint8_t>(in[at + 1]) << 8));
}

// Spreads a 32-bit value over four header entries, one byte each, low first. Put32(h, 56, 5) sets
// h[56] to 5 and h[57..59] to 0, while -1 sets all four to 255.
void Put32(std::array<int, 100>& header, int at, int64_t value)
{
    for (int k = 0; k < 4; ++k)
        header[at + k] = static_cast<int>((static_cast<uint64_t>(value) >> (8 * k)) & 0xFF);
}

// Inverse of Put32, read as signed, so four entries of 255 give -1 rather than 4294967295.
int64_t Get32(const std::array<int, 100>& header, int at)
{
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<uint32_t>(header[at + k]) << (8 * k);
    return static_cast<int32_t>(v);
}

// Everything Build needs to lay out one container. The defaults give block size 8, the first-write
// flag set, data in reversed slots and no record stream.
struct Layout {
    int blockSize = 8;
    int firstFlag = 1;
    QString key{}; // the key table when firstFlag is 0
    // One salt per position modulo 15; each must fit in a byte, since it is stored as a single
    // header entry.
    std::array<int, 15> salts = {3, 250, 17, 0, 99, 128, 1, 64, 200, 7, 33, 255, 12, 80, 5};
    QByteArray data{};
    QByteArray record{};
    // Written to header[96..99]; Build does not tie it to the number of record blocks.
    int recCount = 0;
    // When true, data block b goes to slot db-1-b, so the order on disk differs from the order in
    // the stream.
    bool reverseSlots = true;
    // Applied to the finished layout before it is written out.
    std::function<void(std::array<int, 100>& header, std::vector<int64_t>& dataPos)> tamper{};
};

// Build and the layout test index characters 0..49 of this, so it must have at least 50.
QString Signature()
{
    return SsqSignature();
}

// Lays out a 200-byte header of 100 16-bit values, then an 8-byte entry per data block and per
// record block giving its 1-based file position, then 2*blockSize bytes per block. With the
// defaults and 40 data bytes: db = 5, rb = 0, the blocks start at 200 + 40 = 240 and the file is
// 240 + 5*16 = 320 bytes.
QByteArray Build(const Layout& l)
{
    // Zero-pads to whole blocks; an empty stream stays empty and so gets no blocks at all.
    const auto pad = [&](QByteArray s) {
        while (s.size() % l.blockSize != 0)
            s.append('\0');
        return s;
    };
    const QByteArray data = pad(l.data);
    const QByteArray record = pad(l.record);
    const int64_t db = data.size() / l.blockSize;
    const int64_t rb = record.size() / l.blockSize;
    // Only block values use this table; header values and position entries are encoded the same
    // way whatever the key.
    const std::array<int, 15> k = l.firstFlag != 0 ? FixedTable() : KeyTableOf(l.key);

    std::array<int, 100> header{};
    for (int i = 0; i < 50; ++i)
        header[i] = Signature()[i].unicode();
    header[50] = l.firstFlag;
    header[52] = l.blockSize;
    header[54] = 0xAB; // the gaps are carried, not interpreted
    header[95] = 0x5C;
    Put32(header, 56, db);
    Put32(header, 60, rb);
    for (int r = 0; r < 15; ++r)
        header[64 + 2 * r] = l.salts[r];
    Put32(header, 96, l.recCount);

    // First byte after both position tables, where the first block slot begins.
    const int64_t area = 200 + 8 * (db + rb);
    std::vector<int64_t> dataPos(static_cast<size_t>(db));
    std::vector<int64_t> recPos(static_cast<size_t>(rb));
    // With the defaults, block 0 sits in slot 4 at 240 + 4*16 + 1 = 305, and block 4 in slot 0 at
    // 241.
    for (int64_t b = 0; b < db; ++b) {
        const int64_t slot = l.reverseSlots ? db - 1 - b : b;
        dataPos[static_cast<size_t>(b)] = area + slot * 2 * l.blockSize + 1;
    }
    // Record blocks follow all data slots and keep stream order.
    for (int64_t b = 0; b < rb; ++b)
        recPos[static_cast<size_t>(b)] = area + 2 * l.blockSize * db + b * 2 * l.blockSize + 1;
    // The tamper hook runs after positions are worked out and before anything is encoded, so a
    // changed header value or position is encoded exactly as a sound one would be.
    if (l.tamper)
        l.tamper(header, dataPos);

    // The size comes from the untampered counts, so tampering never changes how many bytes are
    // written.
    QByteArray out(static_cast<qsizetype>(area + 2 * l.blockSize * (db + rb)), '\0');
    // Each header value is stored minus the kFixed code at its index modulo 15.
    for (int i = 0; i < 100; ++i)
        Put16(out, 2 * i, header[i] - kFixed[i % 15]);
    // Table byte i, counted across all entries from 0, is stored as (byte - kFixed[i%15]) * (i%15
    // + 1) + salt[i%15]. The multiplier and salt therefore cycle every 15 bytes rather than
    // restarting at each 4-byte entry.
    const auto table = [&](const std::vector<int64_t>& pos, int64_t at) {
        for (size_t e = 0; e < pos.size(); ++e) {
            for (int kk = 0; kk < 4; ++kk) {
                const int64_t i = 4 * static_cast<int64_t>(e) + kk;
                const int r = static_cast<int>(i % 15);
                const int byte = static_cast<int>((static_cast<uint64_t>(pos[e]) >> (8 * kk)) & 0xFF);
                Put16(out, at + 2 * i, (byte - kFixed[r]) * (r + 1) + l.salts[r]);
            }
        }
    };
    table(dataPos, 200);
    table(recPos, 200 + 8 * db);
    // Stream byte i becomes (byte + k[i%15]) * (i%15 + 1) - salt[i%15], written at the block's
    // position minus one plus 2*j. Here i counts across the whole stream, so the cycle carries on
    // from block to block.
    const auto blocks = [&](const QByteArray& s, const std::vector<int64_t>& pos) {
        for (size_t b = 0; b < pos.size(); ++b) {
            for (int j = 0; j < l.blockSize; ++j) {
                const int64_t i = static_cast<int64_t>(b) * l.blockSize + j;
                const int r = static_cast<int>(i % 15);
                const int value =
                    (static_cast<uint8_t>(s[static_cast<qsizetype>(i)]) + k[r]) * (r + 1) - l.salts[r];
                const int64_t at = pos[b] - 1 + 2 * j;
                // Drops values a tampered position would place in the header, in the tables or
                // past the end, so Build never writes out of range.
                if (at >= area && at + 2 <= out.size())
                    Put16(out, at, value);
            }
        }
    };
    blocks(data, dataPos);
    blocks(record, recPos);
    return out;
}

// What a container file holds, taken apart without the class under test.
struct Decoded {
    // Header values with their kFixed codes added back, each normally one byte.
    std::array<int, 100> header{};
    int firstFlag = 0;
    int blockSize = 0;
    std::vector<int64_t> dataPos;
    QByteArray data;
};

// Reverses Build for the header and the data stream only, ignoring record blocks. It takes block
// size, block count and salts from the header itself and does no bounds checks, so it suits only
// files the class has written.
Decoded Decode(const QByteArray& file, const QString& key)
{
    Decoded d;
    for (int i = 0; i < 100; ++i)
        d.header[i] = Get16(file, 2 * i) + kFixed[i % 15];
    // Read as two-entry little-endian values, so a stray nonzero entry at 51 or 53 would show in
    // the result.
    d.firstFlag = d.header[50] | (d.header[51] << 8);
    d.blockSize = d.header[52] | (d.header[53] << 8);
    const int64_t db = Get32(d.header, 56);
    std::array<int, 15> salt{};
    for (int r = 0; r < 15; ++r)
        salt[r] = d.header[64 + 2 * r] | (d.header[65 + 2 * r] << 8);
    const std::array<int, 15> k = d.firstFlag != 0 ? FixedTable() : KeyTableOf(key);
    for (int64_t e = 0; e < db; ++e) {
        uint32_t pos = 0;
        for (int kk = 0; kk < 4; ++kk) {
            const int64_t i = 4 * e + kk;
            const int r = static_cast<int>(i % 15);
            // The division is exact for a sound file, because the writer multiplied by the same r
            // + 1.
            pos |= static_cast<uint32_t>((Get16(file, 200 + 2 * i) - salt[r]) / (r + 1) + kFixed[r])
                   << (8 * kk);
        }
        d.dataPos.push_back(pos);
    }
    for (int64_t b = 0; b < db; ++b) {
        for (int j = 0; j < d.blockSize; ++j) {
            const int64_t i = b * d.blockSize + j;
            const int r = static_cast<int>(i % 15);
            const int value = Get16(file, d.dataPos[static_cast<size_t>(b)] - 1 + 2 * j);
            d.data.append(static_cast<char>((value + salt[r]) / (r + 1) - k[r]));
        }
    }
    return d;
}

// Deterministic test bytes; the seed shifts the pattern so a record stream differs from a data
// stream of the same length. Stream(40) starts 11, 48, 85.
QByteArray Stream(int size, int seed = 1)
{
    QByteArray s;
    for (int i = 0; i < size; ++i)
        s.append(static_cast<char>((i * 37 + seed * 11) & 0xFF));
    return s;
}

// Fractions that make UpData draw block size 8 and fixed salts.
std::function<double()> Scripted(std::deque<double> values)
{
    // Shared so that every copy of the returned function draws from one queue; once the queue is
    // empty each call returns 0.5.
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    return [queue]() {
        if (queue->empty())
            return 0.5;
        const double v = queue->front();
        queue->pop_front();
        return v;
    };
}

// Gives each test its own program folder and one file path in it. WriteFile lays out bytes for the
// class, and ReadFile shows what the class left on disk.
class SsqFileTest : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_file = Path(QStringLiteral("box.dat"));
    }

    void WriteFile(const QByteArray& bytes)
    {
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray ReadFile() const
    {
        QFile f(m_file);
        // A missing file reads as empty, so a comparison with expected bytes fails instead of
        // crashing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString m_file;
};

TEST_F(SsqFileTest, NoKeyNoNameOrNoFileOpensNothing)
{
    const QByteArray bytes = Build(Layout{.data = Stream(40)});
    WriteFile(bytes);
    CSsqFile box;
    bool first = false;
    EXPECT_FALSE(box.OpenSsqFile(m_file, first)); // no key yet
    EXPECT_EQ(ReadFile(), bytes);                 // not rekeyed either
    ASSERT_TRUE(box.SetKey(kSsqKey));
    EXPECT_FALSE(box.OpenSsqFile(QString(), first));
    // A failed open must neither succeed nor create the file, which the following line checks.
    EXPECT_FALSE(box.OpenSsqFile(Path(QStringLiteral("missing.dat")), first));
    EXPECT_FALSE(box.IsOpen());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("missing.dat"))));
}

TEST_F(SsqFileTest, KeyOfMoreThanFifteenCharactersIsRefused)
{
    CSsqFile box;
    EXPECT_TRUE(box.SetKey(QStringLiteral("123456789012345")));
    EXPECT_FALSE(box.SetKey(QStringLiteral("1234567890123456")));
    EXPECT_TRUE(box.SetKey(QString())); // an empty key still gives a usable table
    WriteFile(Build(Layout{.data = Stream(16)}));
    bool first = false;
    // The file carries the first-write flag, so it opens with the fixed table whatever key is set.
    EXPECT_TRUE(box.OpenSsqFile(m_file, first));
}

TEST_F(SsqFileTest, FirstWriteContainerIsReadAndRekeyed)
{
    const QByteArray data = Stream(40); // five whole blocks of 8
    WriteFile(Build(Layout{.blockSize = 8, .firstFlag = 1, .data = data}));

    CSsqFile box;
    ASSERT_TRUE(box.SetKey(kSsqKey));
    bool first = false;
    ASSERT_TRUE(box.OpenSsqFile(m_file, first));
    EXPECT_TRUE(first);
    // Rekeying wrote it again with a new block size: the stream takes its
    // length over that size plus one blocks, padded with zeros.
    EXPECT_TRUE(box.GetData().startsWith(data));
    // Over block sizes 5..50 the extended stream is at most 80 bytes, two blocks of 40, so this
    // bound holds for any size drawn.
    EXPECT_LT(box.GetData().size(), data.size() + 50);

    // On disk it is keyed with the caller's key now; the gaps are carried.
    const Decoded d = Decode(ReadFile(), kSsqKey);
    EXPECT_EQ(d.firstFlag, 0);
    EXPECT_EQ(d.header[54], 0xAB);
    EXPECT_EQ(d.header[95], 0x5C);
    EXPECT_TRUE(d.data.startsWith(data));
    // For example, block size 8 gives 40/8 + 1 = 6 blocks of 48 bytes, the last 8 of them zero.
    EXPECT_EQ(d.data.size(), (data.size() / d.blockSize + 1) * d.blockSize) << d.blockSize;
    EXPECT_EQ(d.data.mid(data.size()), QByteArray(d.data.size() - data.size(), '\0'));
    EXPECT_TRUE(box.CloseSsqFile());

    first = false;
    ASSERT_TRUE(box.OpenSsqFile(m_file, first));
    EXPECT_FALSE(first); // as passed
    EXPECT_TRUE(box.GetData().startsWith(data));
}

TEST_F(SsqFileTest, ReadsContainerKeyedWithTheCallersKey)
{
    Layout layout{.blockSize = 13, .firstFlag = 0, .key = kSsqKey, .data = Stream(100)};
    const QByteArray bytes = Build(layout);
    WriteFile(bytes);
    CSsqFile box;
    ASSERT_TRUE(box.SetKey(kSsqKey));
    bool first = false;
    ASSERT_TRUE(box.OpenSsqFile(m_file, first));
    EXPECT_FALSE(first);
    // Block size 13 pads 100 bytes to 8 blocks, 104 bytes, and reading returns the padding as
    // well.
    EXPECT_EQ(box.GetData(), Stream(100).leftJustified(104, '\0'));
    EXPECT_EQ(ReadFile(), bytes); // reading alone writes nothing
}

// One damaged layout: name becomes the test-name suffix, cutTo truncates the built file and
// accepted is the expected result of opening it.
struct SsqDamageCase {
    const char* name;
    Layout layout;
    qsizetype cutTo; // -1: keep the whole file
    bool accepted;
};

class SsqFileDamageTest : public SsqFileTest, public ::testing::WithParamInterface<SsqDamageCase> {};

TEST_P(SsqFileDamageTest, OpenRefusesDamagedContainers)
{
    const SsqDamageCase& c = GetParam();
    QByteArray bytes = Build(c.layout);
    if (c.cutTo >= 0)
        bytes.truncate(c.cutTo);
    WriteFile(bytes);

    CSsqFile box;
    ASSERT_TRUE(box.SetKey(kSsqKey));
    bool first = false;
    EXPECT_EQ(box.OpenSsqFile(m_file, first), c.accepted);
    EXPECT_EQ(box.IsOpen(), c.accepted);
    if (!c.accepted) {
        EXPECT_FALSE(first);
        EXPECT_EQ(ReadFile(), bytes); // a refused file is left alone
        // After a refused open nothing is open, so data cannot be set.
        EXPECT_FALSE(box.SetData(Stream(10)));
    }
}

// Overwrites four header entries from offset once positions are known, so the counts can disagree
// with the table and the blocks actually written.
Layout WithHeader(int offset, int64_t value32, int blockSize = 8)
{
    Layout l{.blockSize = blockSize, .data = Stream(40)};
    l.tamper = [offset, value32](std::array<int, 100>& h, std::vector<int64_t>&) {
        Put32(h, offset, value32);
    };
    return l;
}

// Moves one data block's claimed position; Build writes that block's values only where they land
// inside the block area.
Layout WithPosition(int block, int64_t pos)
{
    Layout l{.blockSize = 8, .data = Stream(40)};
    l.tamper = [block, pos](std::array<int, 100>&, std::vector<int64_t>& p) { p[block] = pos; };
    return l;
}

// Sets one header entry directly, possibly to a value no byte can hold.
Layout WithHeaderByte(int offset, int value)
{
    Layout l{.blockSize = 8, .data = Stream(40)};
    l.tamper = [offset, value](std::array<int, 100>& h, std::vector<int64_t>&) { h[offset] = value; };
    return l;
}

Layout WithBlockSize(int size)
{
    // Block sizes outside 5..50 are refused even where the layout is sound.
    Layout l{.blockSize = 8, .data = Stream(40)};
    l.blockSize = size;
    return l;
}

Layout WithData(QByteArray data)
{
    return Layout{.blockSize = 8, .data = std::move(data)};
}

// 200 header bytes + 5 x 8 table bytes + 5 blocks x 16 bytes.
constexpr qsizetype kWholeFile = 200 + 40 + 80;

// With the defaults the blocks start at 240 and the file is 320 bytes. table_cut keeps 20 of the
// 40 table bytes, and position_in_table points at byte 200, where the table starts.
// position_past_end uses 306, whose block would span bytes 305..320, one byte past the end.
// more_data_blocks_than_file claims 6 blocks, needing a 48-byte table and 96 block bytes, more
// than the file holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, SsqFileDamageTest,
    ::testing::Values(SsqDamageCase{"sound", WithData(Stream(40)), -1, true},
                      SsqDamageCase{"empty_stream", WithData(QByteArray()), -1, true},
                      SsqDamageCase{"block_size_5", WithBlockSize(5), -1, true},
                      SsqDamageCase{"block_size_50", WithBlockSize(50), -1, true},
                      SsqDamageCase{"block_size_4", WithBlockSize(4), -1, false},
                      SsqDamageCase{"block_size_51", WithBlockSize(51), -1, false},
                      SsqDamageCase{"empty_file", WithData(Stream(40)), 0, false},
                      SsqDamageCase{"header_cut", WithData(Stream(40)), 199, false},
                      SsqDamageCase{"table_cut", WithData(Stream(40)), 220, false},
                      SsqDamageCase{"last_byte_cut", WithData(Stream(40)), kWholeFile - 1, false},
                      SsqDamageCase{"wrong_signature", WithHeaderByte(3, 'x'), -1, false},
                      SsqDamageCase{"header_not_a_byte", WithHeaderByte(54, 300), -1, false},
                      SsqDamageCase{"negative_data_blocks", WithHeader(56, -1), -1, false},
                      SsqDamageCase{"huge_data_blocks", WithHeader(56, 0x7FFFFFFF), -1, false},
                      SsqDamageCase{"more_data_blocks_than_file", WithHeader(56, 6), -1, false},
                      SsqDamageCase{"huge_record_blocks", WithHeader(60, 0x7FFFFFFF), -1, false},
                      SsqDamageCase{"position_zero", WithPosition(0, 0), -1, false},
                      SsqDamageCase{"position_in_header", WithPosition(2, 5), -1, false},
                      SsqDamageCase{"position_in_table", WithPosition(2, 201), -1, false},
                      SsqDamageCase{"position_past_end", WithPosition(4, kWholeFile - 14), -1, false},
                      SsqDamageCase{"position_far_past_end", WithPosition(1, 0x7FFFFFF0), -1, false},
                      SsqDamageCase{"position_negative", WithPosition(3, -100), -1, false}),
    [](const ::testing::TestParamInfo<SsqDamageCase>& info) { return std::string(info.param.name); });

TEST_F(SsqFileTest, BlockValueThatIsNoByteIsRefused)
{
    // Slots in stream order put block 0 first in the block area at byte 240, so the next line
    // overwrites its first value.
    QByteArray bytes = Build(Layout{.blockSize = 8, .data = Stream(40), .reverseSlots = false});
    Put16(bytes, 240, 30000); // the first value of the first block
    WriteFile(bytes);
    CSsqFile box;
    ASSERT_TRUE(box.SetKey(kSsqKey));
    bool first = false;
    // The value decodes as (30000 + salt[0]) / 1 - k[0], far above 255.
    EXPECT_FALSE(box.OpenSsqFile(m_file, first));
}

TEST_F(SsqFileTest, WrittenContainerFollowsTheLayout)
{
    CSsqFile box;
    ASSERT_TRUE(box.SetKey(kSsqKey));
    ASSERT_TRUE(box.CreateSsqFile(m_file));
    const QByteArray data = Stream(777);
    ASSERT_TRUE(box.SetData(data));
    ASSERT_TRUE(box.UpData(false));
    ASSERT_TRUE(box.CloseSsqFile());

    const QByteArray file = ReadFile();
    const Decoded d = Decode(file, kSsqKey);
    EXPECT_EQ(d.firstFlag, 0);
    EXPECT_GE(d.blockSize, 5);
    EXPECT_LE(d.blockSize, 50);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(d.header[i], Signature()[i].unicode());
    // The length over the block size plus one, a whole last block included.
    const int64_t blocks = 777 / d.blockSize + 1;
    ASSERT_EQ(static_cast<int64_t>(d.dataPos.size()), blocks);
    EXPECT_EQ(Get32(d.header, 60), 0);
    // 200 header bytes, 8 bytes per position entry and 2*blockSize bytes per block.
    EXPECT_EQ(file.size(), 200 + 8 * blocks + 2 * d.blockSize * blocks);
    std::set<int64_t> slots;
    for (int64_t pos : d.dataPos) {
        const int64_t offset = pos - 1 - (200 + 8 * blocks);
        ASSERT_GE(offset, 0);
        EXPECT_EQ(offset % (2 * d.blockSize), 0);
        slots.insert(offset / (2 * d.blockSize));
    }
    // Every offset starts a slot and they are distinct with the largest at blocks-1, so the slots
    // are exactly 0..blocks-1, each used once.
    EXPECT_EQ(static_cast<int64_t>(slots.size()), blocks);
    EXPECT_EQ(*slots.rbegin(), blocks - 1);
    EXPECT_EQ(d.data.left(777), data);
    EXPECT_EQ(d.data.mid(777), QByteArray(d.data.size() - 777, '\0'));
}

TEST_F(SsqFileTest, TwoWritesDifferButDecodeEqual)
{
    const QByteArray data = Stream(500);
    QByteArray files[2];
    for (QByteArray& file : files) {
        // CreateSsqFile refuses an existing file, so each round starts without one.
        QFile::remove(m_file);
        CSsqFile box;
        ASSERT_TRUE(box.SetKey(kSsqKey));
        ASSERT_TRUE(box.CreateSsqFile(m_file));
        ASSERT_TRUE(box.SetData(data));
        ASSERT_TRUE(box.UpData(false));
        file = ReadFile();

        bool first = false;
        ASSERT_TRUE(box.OpenSsqFile(m_file, first));
        EXPECT_EQ(box.GetData().left(500), data);
    }
    // The block size, salts and slot order UpData draws differ between rounds, so the bytes differ
    // while both decode to the same stream.
    EXPECT_NE(files[0], files[1]);
}

// The stream is extended to its length over the block size plus one
// blocks: a stream of whole blocks, written back as read, gains a block of
// zeros at every write, its content first.
TEST_F(SsqFileTest, AStreamOfWholeBlocksGainsABlockOfZerosAtEveryWrite)
{
    // Block size 5 + round(3/45 x 45) = 8 on every write, which takes 6, 7
    // and 8 blocks.
    std::deque<double> script;
    // Each save is fed one fraction for the block size, fifteen at 0.25 for the salts, then one
    // 0.0 per block: 6, 7 and 8 blocks for 40, 48 and 56 bytes.
    for (int save = 0; save < 3; ++save) {
        script.push_back(3.0 / 45.0);
        for (int r = 0; r < 15; ++r)
            script.push_back(0.25);
        for (int b = 0; b < 6 + save; ++b)
            script.push_back(0.0);
    }
    // The box draws its fractions from the script instead of its default source.
    CSsqFile box(Scripted(script));
    ASSERT_TRUE(box.SetKey(kSsqKey));
    ASSERT_TRUE(box.CreateSsqFile(m_file));
    ASSERT_TRUE(box.SetData(Stream(40)));
    for (int save = 0; save < 3; ++save) {
        ASSERT_TRUE(box.UpData(false));
        bool first = false;
        ASSERT_TRUE(box.OpenSsqFile(m_file, first));
        EXPECT_EQ(box.GetData(), Stream(40) + QByteArray(8 * (save + 1), '\0')) << "save " << save;
        // Writing back what was read means the next write extends an already padded stream.
        ASSERT_TRUE(box.SetData(box.GetData()));
    }
    // After the third write there are 8 blocks of 8: 200 + 64 table bytes + 128 block bytes = 392.
    EXPECT_EQ(ReadFile().size(), 200 + 8 * 8 + 8 * 16);
}

TEST_F(SsqFileTest, FirstWriteFlagKeysWithTheFixedKey)
{
    CSsqFile writer;
    ASSERT_TRUE(writer.SetKey(QStringLiteral("Other")));
    ASSERT_TRUE(writer.CreateSsqFile(m_file));
    ASSERT_TRUE(writer.SetData(Stream(60)));
    // The true argument sets the first-write flag, so the blocks are keyed with the fixed table
    // and not with Other.
    ASSERT_TRUE(writer.UpData(true));
    ASSERT_TRUE(writer.CloseSsqFile());
    // Decode ignores the key for a first-write file, so an empty one is enough.
    EXPECT_EQ(Decode(ReadFile(), QString()).firstFlag, 1);

    CSsqFile reader; // any key reads it
    ASSERT_TRUE(reader.SetKey(kSsqKey));
    bool first = false;
    ASSERT_TRUE(reader.OpenSsqFile(m_file, first));
    EXPECT_TRUE(first);
    EXPECT_TRUE(reader.GetData().startsWith(Stream(60)));
    // Opening the file rekeyed it on disk with the reader's key, which is why decoding with
    // kSsqKey gives the stream back.
    EXPECT_EQ(Decode(ReadFile(), kSsqKey).data.left(60), Stream(60));
}

TEST_F(SsqFileTest, RecordStreamIsCarriedThroughWrites)
{
    const QByteArray record = Stream(30, 7);
    // 30 record bytes fill three record blocks of 10, placed after the two data blocks, and the
    // count is set to 3.
    WriteFile(Build(Layout{.blockSize = 10, .data = Stream(20), .record = record, .recCount = 3}));
    CSsqFile box;
    ASSERT_TRUE(box.SetKey(kSsqKey));
    bool first = false;
    ASSERT_TRUE(box.OpenSsqFile(m_file, first)); // rekeys: a full write
    EXPECT_TRUE(box.GetRecord().startsWith(record));
    ASSERT_TRUE(box.SetData(Stream(90)));
    ASSERT_TRUE(box.UpData(false));
    ASSERT_TRUE(box.OpenSsqFile(m_file, first));
    EXPECT_EQ(box.RecCount(), 3);
    EXPECT_TRUE(box.GetRecord().startsWith(record));
    EXPECT_TRUE(box.GetData().startsWith(Stream(90)));

    // Without a record count the Record blocks are not read.
    WriteFile(Build(Layout{.blockSize = 10, .data = Stream(20), .record = record, .recCount = 0}));
    ASSERT_TRUE(box.OpenSsqFile(m_file, first));
    EXPECT_TRUE(box.GetRecord().isEmpty());

    // A single record in a single block is read and carried like more.
    const QByteArray one = Stream(10, 3);
    // One data block and one record block, each exactly 10 bytes.
    WriteFile(Build(Layout{.blockSize = 10, .data = Stream(10), .record = one, .recCount = 1}));
    ASSERT_TRUE(box.OpenSsqFile(m_file, first));
    EXPECT_TRUE(box.GetRecord().startsWith(one));
    EXPECT_TRUE(box.GetData().startsWith(Stream(10)));
    ASSERT_TRUE(box.UpData(false));
    ASSERT_TRUE(box.OpenSsqFile(m_file, first));
    EXPECT_EQ(box.RecCount(), 1);
    EXPECT_TRUE(box.GetRecord().startsWith(one));
}

TEST_F(SsqFileTest, SetDataAndCloseReportTheirOutcome)
{
    CSsqFile box;
    ASSERT_TRUE(box.SetKey(kSsqKey));
    EXPECT_FALSE(box.SetData(Stream(10))); // nothing open
    EXPECT_FALSE(box.UpData(false));
    ASSERT_TRUE(box.CreateSsqFile(m_file));
    EXPECT_FALSE(QFile::exists(m_file)); // written by the first UpData
    ASSERT_TRUE(box.SetData(Stream(10)));
    // An empty stream is refused and the earlier one stays, as the next line checks.
    EXPECT_FALSE(box.SetData(QByteArray()));
    EXPECT_EQ(box.GetData(), Stream(10));
    EXPECT_TRUE(box.CloseSsqFile());
    // The second close fails because nothing is open any more.
    EXPECT_FALSE(box.CloseSsqFile());

    WriteFile("existing");
    EXPECT_FALSE(box.CreateSsqFile(m_file)); // never over an existing file
}

TEST_F(SsqFileTest, FailedWriteKeepsTheOldFile)
{
    const QByteArray bytes =
        Build(Layout{.blockSize = 8, .firstFlag = 0, .key = kSsqKey, .data = Stream(40)});
    WriteFile(bytes);
    CSsqFile box;
    ASSERT_TRUE(box.SetKey(kSsqKey));
    bool first = false;
    ASSERT_TRUE(box.OpenSsqFile(m_file, first));
    // A key whose codes are too large to store makes the encoding fail.
    ASSERT_TRUE(box.SetKey(QString(15, QChar(0x7000))));
    ASSERT_TRUE(box.SetData(Stream(50)));
    // At r = 1, (byte + 0x7000 + 26) * 2 is at least 57396, beyond a signed 16-bit value.
    EXPECT_FALSE(box.UpData(false));
    // The old file is unchanged byte for byte, so no part of the failed encoding reached it.
    EXPECT_EQ(ReadFile(), bytes);
}

} // namespace
} // namespace kelton
