// Bet files: loading a file of 1,000,000 bets against reading and splitting
// its lines alone, in the same run (goal: within 3 times), and the memory of
// the loaded list (goal: under 100 MB). The floors: the file's bytes split
// at the line ends, and the same lines decoded as text.
//
// The waits a user meets with such a file (goal: 100 ms or less each), each
// run paired with what a careful hand writes plainly: the save against the
// same bytes written to a file beside it, synced and renamed into place;
// the load against reading the file and splitting its lines into numbers
// with a loop made for this one format. Counters: ms and base_ms (min,
// median, max of the runs) and ratio (each run over its own baseline).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "core/bet_list.h"
#include "core/msg_service.h"
#include "data/lottor_head.h"
#include "data/text_helpers.h"
#include "paired.h"
#include "platform/gbk.h"
#include "results/bet_file.h"

namespace {

using namespace kelton;

constexpr int32_t kBets = 1000000;

const CLottorHead& Head()
{
    static const CLottorHead head = [] {
        CLottorHead h;
        h.SetHeadStr(QStringLiteral("[LOTTONAME]\r\n3D\r\n[BCDATALEN]\r\n9\r\n[BCMAIN]\r\n3\r\n"));
        return h;
    }();
    return head;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

// 1,000,000 live bets.
const BetList& Million()
{
    static const BetList list = [] {
        std::vector<int16_t> digits;
        digits.reserve(static_cast<size_t>(kBets) * 4);
        for (int32_t i = 0; i < kBets; ++i)
            digits.insert(digits.end(), {0, static_cast<int16_t>(i % 10), static_cast<int16_t>(i / 10 % 10),
                                         static_cast<int16_t>(i / 100 % 10)});
        BetList l(3);
        l.AssignBets(std::move(digits), BetType::Direct);
        return l;
    }();
    return list;
}

// The file, written once by the bet save.
const QString& BetFilePath()
{
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("million.voskr"));
        const BetList& list = Million();
        CMsg msg;
        const BetFileOutcome out = SaveBetFile(p, Head().NumFormatStr(0), Head(), QStringLiteral("Kelton"),
                                               list, BetFileProgress{msg, {}, {}});
        if (!out.Ok())
            std::abort();
        return p;
    }();
    return path;
}

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_LoadBetFile1M(benchmark::State& state)
{
    const QString& path = BetFilePath();
    CMsg msg;
    size_t bytes = 0;
    int32_t count = 0;
    for (auto _ : state) {
        BetList list(3);
        const BetFileOutcome out = LoadBetFile(path, Head().NumFormatStr(0), Head(), BetType::Direct, list,
                                               BetFileProgress{msg, {}, {}});
        if (!out.Ok())
            state.SkipWithError("load failed");
        bytes = list.MemoryBytes();
        count = list.BetCount();
        benchmark::DoNotOptimize(list);
    }
    state.counters["bets"] = count;
    state.counters["list_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakRssMb();
}
BENCHMARK(BM_LoadBetFile1M)->Unit(benchmark::kMillisecond);

// For comparison: saving the same bets.
void BM_SaveBetFile1M(benchmark::State& state)
{
    const BetList& list = Million();
    const QString path = Folder().filePath(QStringLiteral("saved.voskr"));
    CMsg msg;
    for (auto _ : state) {
        const BetFileOutcome out = SaveBetFile(path, Head().NumFormatStr(0), Head(), QStringLiteral("Kelton"),
                                               list, BetFileProgress{msg, {}, {}});
        if (!out.Ok())
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveBetFile1M)->Unit(benchmark::kMillisecond);

// Floor 1: the file read in the load's pieces and its bytes split at LF.
void BM_SplitBetFileBytes1M(benchmark::State& state)
{
    const QString& path = BetFilePath();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open failed");
        int64_t lines = 0;
        int64_t chars = 0;
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        while (!file.atEnd()) {
            const qint64 got = file.read(chunk.data(), chunk.size());
            if (got <= 0)
                break;
            const QByteArrayView view(chunk.constData(), got);
            qsizetype begin = 0;
            for (qsizetype end; (end = view.indexOf('\n', begin)) >= 0; begin = end + 1) {
                ++lines;
                chars += end - begin;
            }
        }
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_SplitBetFileBytes1M)->Unit(benchmark::kMillisecond);

// Floor 2: the file read whole, decoded from GBK and split into text lines.
void BM_SplitBetFileText1M(benchmark::State& state)
{
    const QString& path = BetFilePath();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open failed");
        const QStringList lines = SplitLines(FromGbk(file.readAll()));
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_SplitBetFileText1M)->Unit(benchmark::kMillisecond);

// The same file saved as UTF-16 elsewhere, in memory, turned into text in
// the load's 1 MiB pieces: by the decoder the load uses, which makes half a
// character U+FFFD, against Qt's, which lets it through.
const QByteArray& Utf16Bytes()
{
    static const QByteArray bytes = [] {
        QFile file(BetFilePath());
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(FromGbk(file.readAll())));
    }();
    return bytes;
}

template <class Decode> void DecodeInPieces(benchmark::State& state, Decode&& decode)
{
    const QByteArray& bytes = Utf16Bytes();
    for (auto _ : state) {
        qsizetype chars = 0;
        for (qsizetype at = 0; at < bytes.size(); at += 1 << 20)
            chars +=
                decode(QByteArrayView(bytes).sliced(at, std::min<qsizetype>(1 << 20, bytes.size() - at)));
        benchmark::DoNotOptimize(chars);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_DecodeUtf16BetFile1M(benchmark::State& state)
{
    std::optional<Utf16Decoder> decoder;
    DecodeInPieces(state, [&](QByteArrayView piece) {
        if (piece.data() == Utf16Bytes().constData())
            decoder.emplace(TextEncoding::Utf16Le);
        return decoder->Decode(piece).size();
    });
}
BENCHMARK(BM_DecodeUtf16BetFile1M)->Unit(benchmark::kMillisecond);

void BM_DecodeUtf16BetFileQt1M(benchmark::State& state)
{
    std::optional<QStringDecoder> decoder;
    DecodeInPieces(state, [&](QByteArrayView piece) {
        if (piece.data() == Utf16Bytes().constData())
            decoder.emplace(QStringConverter::Utf16LE);
        return QString(decoder->decode(piece)).size();
    });
}
BENCHMARK(BM_DecodeUtf16BetFileQt1M)->Unit(benchmark::kMillisecond);

// The careful hand's save: the bytes, made already, written in 1 MiB
// pieces to a new file beside the target, synced, renamed over it and the
// folder synced.
bool PlainDurableWrite(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    for (qsizetype at = 0; at < bytes.size();) {
        const size_t take = static_cast<size_t>(std::min<qsizetype>(bytes.size() - at, 1 << 20));
        const ssize_t put = ::write(fd, bytes.constData() + at, take);
        if (put <= 0) {
            ::close(fd);
            return false;
        }
        at += put;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.constData(), target.constData()) != 0)
        return false;
    const int folder =
        ::open(QFile::encodeName(Folder().path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

// The careful hand's load: the file read in 1 MiB pieces, every line of
// the form "id:a b c" split into its three digits, units first, as the
// list keeps them; other lines skipped. The number of bets read.
int32_t PlainReadAndParse(const QString& path, std::vector<int16_t>& digits)
{
    digits.clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    std::vector<char> piece(size_t(1) << 20);
    std::string line;
    int32_t bets = 0;
    const auto parse = [&](const char* b, const char* e) {
        while (e > b && e[-1] == '\r')
            --e;
        const char* colon = static_cast<const char*>(std::memchr(b, ':', static_cast<size_t>(e - b)));
        if (!colon || e - colon != 6 || colon[2] != ' ' || colon[4] != ' ')
            return;
        const char d[3] = {colon[1], colon[3], colon[5]};
        if (d[0] < '0' || d[0] > '9' || d[1] < '0' || d[1] > '9' || d[2] < '0' || d[2] > '9')
            return;
        digits.insert(digits.end(), {0, static_cast<int16_t>(d[2] - '0'), static_cast<int16_t>(d[1] - '0'),
                                     static_cast<int16_t>(d[0] - '0')});
        ++bets;
    };
    for (ssize_t got; (got = ::read(fd, piece.data(), piece.size())) > 0;) {
        const char* b = piece.data();
        const char* const end = b + got;
        for (const char* nl;
             (nl = static_cast<const char*>(std::memchr(b, '\n', static_cast<size_t>(end - b))));
             b = nl + 1) {
            if (!line.empty()) {
                line.append(b, nl);
                parse(line.data(), line.data() + line.size());
                line.clear();
            } else {
                parse(b, nl);
            }
        }
        line.append(b, end);
    }
    if (!line.empty())
        parse(line.data(), line.data() + line.size());
    ::close(fd);
    return bets;
}

double MsOf(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Counters name_min, name (median) and name_max of the runs' times.
void ReportSpread(benchmark::State& state, const std::string& name, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters[name + "_min"] = ms.front();
    state.counters[name] = ms[ms.size() / 2];
    state.counters[name + "_max"] = ms.back();
}

void BM_SaveBetFileAgainstPlainWrite1M(benchmark::State& state)
{
    const BetList& list = Million();
    QFile made(BetFilePath());
    if (!made.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the bet file could not be read");
        return;
    }
    const QByteArray bytes = made.readAll();
    const QString path = Folder().filePath(QStringLiteral("saved.voskr"));
    const QString plain = Folder().filePath(QStringLiteral("plain.voskr"));
    CMsg msg;
    std::vector<double> ms, base;
    bench::PairedRatios ratios;
    for (auto _ : state) {
        bench::SyncFileSystemOf(Folder().path());
        auto start = std::chrono::steady_clock::now();
        const BetFileOutcome out = SaveBetFile(path, Head().NumFormatStr(0), Head(), QStringLiteral("Kelton"),
                                               list, BetFileProgress{msg, {}, {}});
        const double took = MsOf(start);
        bench::SyncFileSystemOf(Folder().path());
        start = std::chrono::steady_clock::now();
        const bool wrote = PlainDurableWrite(plain, bytes);
        const double plainMs = MsOf(start);
        if (!out.Ok() || !wrote) {
            state.SkipWithError("a save failed");
            return;
        }
        ms.push_back(took);
        base.push_back(plainMs);
        ratios.Add(took, plainMs);
        state.SetIterationTime(took / 1000);
    }
    if (QFileInfo(path).size() != bytes.size())
        state.SkipWithError("the save wrote other bytes");
    state.counters["MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    ReportSpread(state, "ms", ms);
    ReportSpread(state, "base_ms", base);
    ratios.Report(state, "ratio");
}
BENCHMARK(BM_SaveBetFileAgainstPlainWrite1M)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

void BM_LoadBetFileAgainstPlainRead1M(benchmark::State& state)
{
    const QString& path = BetFilePath();
    CMsg msg;
    std::vector<double> ms, base;
    bench::PairedRatios ratios;
    std::vector<int16_t> digits;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        BetList list(3);
        const BetFileOutcome out = LoadBetFile(path, Head().NumFormatStr(0), Head(), BetType::Direct, list,
                                               BetFileProgress{msg, {}, {}});
        const double took = MsOf(start);
        start = std::chrono::steady_clock::now();
        const int32_t bets = PlainReadAndParse(path, digits);
        const double plainMs = MsOf(start);
        if (!out.Ok() || bets != kBets || list.BetCount() != kBets) {
            state.SkipWithError("a load failed");
            return;
        }
        ms.push_back(took);
        base.push_back(plainMs);
        ratios.Add(took, plainMs);
        state.SetIterationTime(took / 1000);
    }
    ReportSpread(state, "ms", ms);
    ReportSpread(state, "base_ms", base);
    ratios.Report(state, "ratio");
}
BENCHMARK(BM_LoadBetFileAgainstPlainRead1M)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace
