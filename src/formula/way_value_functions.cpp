// The functions that work on the items of number sets: Int, Dec, Iss, Abs,
// Max, Min, App, Des, Iif, Iis and Onl.
//
// A single-number parameter is the first item of its argument, read as a
// whole number (halves to even, 32-bit); an argument without items takes the
// default. Values are compared as fixed-point decimals.

#include <algorithm>
#include <cmath>
#include <set>

#include <QSet>

#include "data/prime_table.h"
#include "data/text_helpers.h"
#include "formula/way_history.h"
#include "formula/way_internal.h"
#include "formula/way_values.h"

namespace kelton::way {

namespace {

// Largest item count App may produce; it is checked before anything is reserved.
constexpr int32_t kMaxItems = 32767;

// Int, Dec, Abs: every item replaced by a computed value.
QString EachItem(int16_t order, const QString& arg, Eval& ev)
{
    // Items are views into arg, so results holds the new texts until JoinNums copies them.
    const std::vector<QStringView> items = StrToNums(arg);
    std::vector<QString> results;
    results.reserve(items.size());
    for (QStringView item : items) {
        if (order == kInt) {
            // Int reads a double and truncates toward zero with std::trunc, so -2.7 becomes -2.
            // Dec and Abs work on fixed-point values instead.
            const std::optional<double> v = WayDoubleOf(item);
            if (!v)
                return ev.Fail(WayFault::Overflow);
            results.push_back(WayWholeText(std::trunc(*v)));
            continue;
        }
        const std::optional<WayFixed> v = FixedOf(item);
        // The fixed-point minimum has no positive counterpart, so Abs of it fails.
        if (!v || (order == kAbs && *v == INT64_MIN))
            return ev.Fail(WayFault::Overflow);
        // Dec keeps the fractional part as the remainder by one unit; in C++ that remainder has
        // the sign of the item.
        results.push_back(WayFixedText(order == kDec ? *v % kWayFixedOne : *v < 0 ? -*v : *v));
    }
    const std::vector<QStringView> views(results.begin(), results.end());
    return JoinNums(views);
}

QString Iss(const Eval& ev)
{
    // Before the first issue there is no previous one, so the answer is "0". Otherwise the
    // previous issue's number is cut to its last three characters, e.g. 12345 gives "345", and
    // without a history it is -1.
    if (ev.CurIss < 1)
        return QStringLiteral("0");
    const int32_t issue = ev.History ? ev.History->NumName(ev.CurIss - 1) : -1;
    const QString text = QString::number(issue);
    return text.right(3);
}

// Max and Min: the count largest or smallest items, equal values in their
// order.
QString Extremes(int16_t order, TextArgs args, Eval& ev)
{
    int32_t count;
    // count defaults to 1 when the argument has no item and is limited to the 16-bit range; on
    // false the result is the empty text.
    if (!FirstInteger(args[1], 1, ev, count, -32768, 32767))
        return QString();
    const std::vector<QStringView> items = StrToNums(args[0]);
    if (count <= 0 || items.empty())
        return QString();
    std::vector<std::pair<WayFixed, QStringView>> keyed;
    keyed.reserve(items.size());
    for (QStringView item : items) {
        const std::optional<WayFixed> v = FixedOf(item);
        if (!v)
            return ev.Fail(WayFault::Overflow);
        keyed.emplace_back(*v, item);
    }
    const bool largest = order == kMax;
    // stable_sort keeps equal values in their original order, so among equal values the ones
    // written first are taken.
    std::stable_sort(keyed.begin(), keyed.end(), [largest](const auto& a, const auto& b) {
        return largest ? a.first > b.first : a.first < b.first;
    });
    std::vector<QStringView> out;
    for (size_t i = 0; i < keyed.size() && i < static_cast<size_t>(count); ++i)
        out.push_back(keyed[i].second);
    return JoinNums(out);
}

// Every item followed by item + step, item + 2 x step, ... (count additions).
QString App(TextArgs args, Eval& ev)
{
    int32_t count, step;
    // A count or step of 0 returns the first argument untouched, before its items are read.
    if (!FirstInteger(args[1], 1, ev, count))
        return QString();
    if (count == 0)
        return args[0];
    if (count < 0 || count > 1000)
        return QString();
    if (!FirstInteger(args[2], 1, ev, step))
        return QString();
    if (step == 0)
        return args[0];
    if (step < -100 || step > 100)
        return QString();
    const std::vector<QStringView> items = StrToNums(args[0]);
    if (items.empty())
        return QString();
    // Example: 100 items with count 500 would make 100 x 501 = 50100 items, over kMaxItems, so the
    // call fails.
    if (static_cast<int64_t>(items.size()) * (count + 1) > kMaxItems)
        return ev.Fail(WayFault::TooManyItems);
    std::vector<QString> results;
    results.reserve(items.size() * static_cast<size_t>(count + 1));
    for (QStringView item : items) {
        const std::optional<WayFixed> x = FixedOf(item);
        if (!x)
            return ev.Fail(WayFault::Overflow);
        for (int32_t k = 0; k <= count; ++k) {
            // Each item yields count + 1 values, starting with the item itself at k = 0.
            // int64_t{k} makes the product 64-bit.
            const std::optional<WayFixed> v = WayAdd(*x, int64_t{k} * step * kWayFixedOne);
            if (!v)
                return ev.Fail(WayFault::Overflow);
            results.push_back(WayFixedText(*v));
        }
    }
    const std::vector<QStringView> views(results.begin(), results.end());
    return JoinNums(views);
}

// Deletes the items below the bound (kind empty) or above it (any kind).
QString Des(TextArgs args, Eval& ev)
{
    // Only whether the second argument has a number item matters: any number, even 0, selects
    // deleting above the bound.
    const bool above = !FirstNum(args[1]).isEmpty();
    int32_t bound;
    // The bound defaults to 0. Items equal to the bound are kept in both directions.
    if (!FirstInteger(args[2], 0, ev, bound))
        return QString();
    std::vector<QStringView> out;
    for (QStringView item : StrToNums(args[0])) {
        // An item that IntegerOf cannot read within 32 bits fails the whole call.
        const std::optional<int64_t> n = IntegerOf(item, INT32_MIN, INT32_MAX);
        if (!n)
            return ev.Fail(WayFault::Overflow);
        if (above ? *n <= bound : *n >= bound)
            out.push_back(item);
    }
    return JoinNums(out);
}

QString Iif(TextArgs args)
{
    const QString condition = TrimBlanks(args[0]);
    // False is the empty text or "{}" after trimming; any other text, even "0", picks the second
    // argument.
    return condition.isEmpty() || condition == QLatin1String("{}") ? args[2] : args[1];
}

// Iis kinds 4..6 and 10..14: the distinct values that carry a class flag of
// a data view at the evaluated draw, ascending.
QString IisClass(int32_t kind, const std::vector<QStringView>& items, const QString& extra, Eval& ev)
{
    int32_t view = 0;
    WayDecimal d;
    // When extra does not scan as a decimal, view 0 is used.
    if (WayDecimal::Scan(extra, d)) {
        const std::optional<int64_t> v = WayIntegerOf(d, -32768, 32767);
        if (!v)
            return ev.Fail(WayFault::Overflow);
        view = static_cast<int32_t>(*v);
    }
    IWayHistory* h = ev.History;
    if (view < 0 || view > 7 || !h || !h->HasView(static_cast<int16_t>(view)))
        return QString();
    using C = IWayHistory::Classes;
    // Kinds map to a family and a class index: 4..6 give HotWarmCold 0..2, 10..12 give
    // NeighbourAlonePass 0..2, and 13 and 14 give RepeatGapMiddle 1 and 2.
    const C family = kind <= 6 ? C::HotWarmCold : kind <= 12 ? C::NeighbourAlonePass : C::RepeatGapMiddle;
    const int16_t cls = static_cast<int16_t>(kind <= 6 ? kind - 4 : kind <= 12 ? kind - 10 : kind - 12);
    // The charge is made before the history is queried; if it fails, the result is empty.
    if (!ev.Charge(8))
        return QString();
    const std::vector<int16_t> flags = h->ClassFlags(static_cast<int16_t>(view), ev.CurIss, family, cls);
    // A std::set drops duplicates and sorts, so the result is distinct and ascending whatever the
    // item order.
    std::set<int32_t> passing;
    for (QStringView item : items) {
        const std::optional<int64_t> n = IntegerOf(item, INT32_MIN, INT32_MAX);
        if (!n)
            return ev.Fail(WayFault::Overflow);
        // n must be within both BcDataLen and the flags vector before it indexes flags.
        if (*n >= 0 && *n <= h->BcDataLen() && static_cast<size_t>(*n) < flags.size() &&
            flags[static_cast<size_t>(*n)])
            passing.insert(static_cast<int32_t>(*n));
    }
    const std::vector<int32_t> out(passing.begin(), passing.end());
    return JoinIntegers(out);
}

// Iis kinds 20..22: the set against the items of the extension.
QString IisCompare(int32_t kind, const std::vector<QStringView>& items, const QString& extra, Eval& ev)
{
    const std::vector<QStringView> ex = StrToNums(extra);
    if (ex.empty())
        return QString();
    if (kind == 20) {
        // Kind 20 compares by exact text, so "5" does not match "5.0". When every extension item
        // is present, the extension itself is returned.
        const QSet<QStringView> present(items.begin(), items.end());
        for (QStringView e : ex) {
            if (!present.contains(e))
                return QString();
        }
        return JoinNums(ex);
    }
    // Kinds 21 and 22 keep items strictly above the largest, or below the smallest, extension
    // value. The starting bound keeps it from going below -100000000 for kind 21 or above
    // 100000000 for kind 22.
    constexpr WayFixed kLimit = WayFixed{100000000} * kWayFixedOne;
    WayFixed bound = kind == 21 ? -kLimit : kLimit;
    for (QStringView e : ex) {
        const std::optional<WayFixed> v = FixedOf(e);
        if (!v)
            return ev.Fail(WayFault::Overflow);
        bound = kind == 21 ? std::max(bound, *v) : std::min(bound, *v);
    }
    std::vector<QStringView> out;
    for (QStringView item : items) {
        const std::optional<WayFixed> v = FixedOf(item);
        if (!v)
            return ev.Fail(WayFault::Overflow);
        if (kind == 21 ? *v > bound : *v < bound)
            out.push_back(item);
    }
    return JoinNums(out);
}

// Whether Iis of kind 0..3, 7..9, 15 or 16 keeps number n of a list (has
// answers whether a number is in the list): odd, even, prime, composite,
// the remainders by 3, with or without a neighbour in the list.
template <class Has> bool IisKeeps(int kind, int64_t n, const Has& has)
{
    switch (kind) {
    case 0:
        return n % 2 == 1;
    case 1:
        return n % 2 == 0;
    case 2:
    case 3:
        // kPrimeTable is read only for 0..200; numbers outside that range fail both the prime and
        // the composite test.
        return n >= 0 && n <= 200 && kPrimeTable[static_cast<size_t>(n)] == (kind == 2);
    case 7:
    case 8:
    case 9:
        return n % 3 == kind - 7;
    default: // 15 and 16: a neighbouring number in the set
        // Kind 15 keeps numbers that have n - 1 or n + 1 in the list, and kind 16 keeps those that
        // have neither. n is int64_t, so n + 1 cannot overflow.
        return (has(n + 1) || has(n - 1)) == (kind == 15);
    }
}

// Keeps the items that pass the test of the kind given.
QString Iis(TextArgs args, Eval& ev)
{
    int32_t kind;
    if (!FirstInteger(args[1], 0, ev, kind))
        return QString();
    const std::vector<QStringView> items = StrToNums(args[0]);
    if (items.empty())
        return QString();
    // Class and compare kinds read the third argument; the remaining kinds test each item alone or
    // against the list.
    if ((kind >= 4 && kind <= 6) || (kind >= 10 && kind <= 14))
        return IisClass(kind, items, args[2], ev);
    if (kind >= 20 && kind <= 22)
        return IisCompare(kind, items, args[2], ev);
    const bool known = (kind >= 0 && kind <= 3) || (kind >= 7 && kind <= 9) || kind == 15 || kind == 16;
    if (!known)
        return QString();
    std::vector<int64_t> values;
    values.reserve(items.size());
    for (QStringView item : items) {
        const std::optional<int64_t> n = IntegerOf(item, INT32_MIN, INT32_MAX);
        if (!n)
            return ev.Fail(WayFault::Overflow);
        values.push_back(*n);
    }
    std::vector<int64_t> sorted;
    // Only the neighbour kinds need a sorted copy for binary search; for the other kinds has is
    // never called.
    if (kind == 15 || kind == 16) {
        sorted = values;
        std::sort(sorted.begin(), sorted.end());
    }
    auto has = [&sorted](int64_t v) { return std::binary_search(sorted.begin(), sorted.end(), v); };
    std::vector<QStringView> out;
    for (size_t i = 0; i < items.size(); ++i) {
        const int64_t n = values[i];
        if (IisKeeps(kind, n, has))
            out.push_back(items[i]);
    }
    return JoinNums(out);
}

// The functions on lists, as on their texts (see the operators in
// way_eval.cpp): the items are the numbers. False when the result would not
// be a list (a number beyond 32 bits), before anything is recorded; the
// texts then decide.

bool ListEachItem(int16_t order, const WayValue& arg, WayValue& out)
{
    // Items are already whole numbers, so nothing needs reading. If this returns false,
    // ValueFunction's Assign replaces whatever was appended.
    std::vector<int32_t>& items = out.StartList();
    for (const int32_t n : arg.Items()) {
        // INT32_MIN has no 32-bit magnitude, so Abs of it leaves the result to the text path.
        if (order == kAbs && n == INT32_MIN)
            return false;
        // Whole numbers: Int keeps them, Dec gives 0, Abs the magnitude.
        items.push_back(order == kInt ? n : order == kDec ? 0 : n < 0 ? -n : n);
    }
    // Braced whenever any item exists, matching JoinNums: braces for items, the empty text for
    // none.
    out.EndList(!items.empty());
    return true;
}

void ListExtremes(int16_t order, Args args, Eval& ev, WayValue& out)
{
    // The empty text is the answer on every early return.
    out.SetEmpty();
    int32_t count;
    if (!FirstInteger(*args[1], 1, ev, count, -32768, 32767))
        return;
    const std::span<const int32_t> items = args[0]->Items();
    if (count <= 0 || items.empty())
        return;
    // Equal numbers are written alike: which of them stays is of no account.
    std::vector<int32_t>& kept = out.StartList();
    kept.assign(items.begin(), items.end());
    if (order == kMax)
        std::sort(kept.begin(), kept.end(), std::greater<>());
    else
        std::sort(kept.begin(), kept.end());
    // Example: items {3;9;1;9} with count 2 under Max sort to 9,9,3,1 and keep {9;9}.
    if (kept.size() > static_cast<size_t>(count))
        kept.resize(static_cast<size_t>(count));
    // Always braced: items is non-empty and count positive, so at least one item stays.
    out.EndList(true);
}

bool ListApp(Args args, Eval& ev, WayValue& out)
{
    out.SetEmpty();
    int32_t count, step;
    if (!FirstInteger(*args[1], 1, ev, count))
        return true;
    if (count == 0) {
        // A count of 0 copies the first argument whole, in its list form.
        out = *args[0];
        return true;
    }
    if (count < 0 || count > 1000)
        return true;
    if (!FirstInteger(*args[2], 1, ev, step))
        return true;
    if (step == 0) {
        out = *args[0];
        return true;
    }
    if (step < -100 || step > 100)
        return true;
    const std::span<const int32_t> items = args[0]->Items();
    if (items.empty())
        return true;
    // Same item limit as App. The failure is recorded and true is returned, because the outcome is
    // then settled.
    if (static_cast<int64_t>(items.size()) * (count + 1) > kMaxItems) {
        ev.Fail(WayFault::TooManyItems);
        return true;
    }
    std::vector<int32_t>& made = out.StartList();
    made.reserve(items.size() * static_cast<size_t>(count + 1));
    for (const int64_t x : items) {
        for (int64_t k = 0; k <= count; ++k) {
            // In 64 bits, x plus up to 1000 x 100 may pass the int32 range. Such a result returns
            // false, so the text App decides.
            const int64_t v = x + k * step;
            if (v < INT32_MIN || v > INT32_MAX)
                return false;
            made.push_back(static_cast<int32_t>(v));
        }
    }
    out.EndList(true);
    return true;
}

void ListDes(Args args, Eval& ev, WayValue& out)
{
    out.SetEmpty();
    // As in Des, only whether the second argument has any item matters.
    const bool above = HasItem(*args[1]);
    int32_t bound;
    if (!FirstInteger(*args[2], 0, ev, bound))
        return;
    std::vector<int32_t>& kept = out.StartList();
    for (const int32_t n : args[0]->Items()) {
        // Items equal to the bound always stay.
        if (above ? n <= bound : n >= bound)
            kept.push_back(n);
    }
    out.EndList(!kept.empty());
}

// Iis kinds 4..6 and 10..14 (see IisClass).
void ListIisClass(int32_t kind, std::span<const int32_t> items, const WayValue& extra, Eval& ev,
                  WayValue& out)
{
    int32_t view;
    // The view defaults to 0; on false the result stays the empty text that ListIis set.
    if (!WholeInteger(extra, 0, ev, view, -32768, 32767))
        return;
    IWayHistory* h = ev.History;
    if (view < 0 || view > 7 || !h || !h->HasView(static_cast<int16_t>(view)))
        return;
    using C = IWayHistory::Classes;
    const C family = kind <= 6 ? C::HotWarmCold : kind <= 12 ? C::NeighbourAlonePass : C::RepeatGapMiddle;
    const int16_t cls = static_cast<int16_t>(kind <= 6 ? kind - 4 : kind <= 12 ? kind - 10 : kind - 12);
    if (!ev.Charge(8))
        return;
    const std::vector<int16_t> flags = h->ClassFlags(static_cast<int16_t>(view), ev.CurIss, family, cls);
    // top is the highest index that is within BcDataLen and inside flags. With no flags it is -1,
    // and passing is then empty.
    const int64_t top = std::min<int64_t>(h->BcDataLen(), static_cast<int64_t>(flags.size()) - 1);
    // One mark per index replaces the std::set of IisClass: walking the marks in order gives the
    // distinct passing numbers in ascending order.
    std::vector<uint8_t> passing(static_cast<size_t>(std::max<int64_t>(top + 1, 0)), 0);
    for (const int32_t n : items) {
        if (n >= 0 && n <= top && flags[static_cast<size_t>(n)])
            passing[static_cast<size_t>(n)] = 1;
    }
    std::vector<int32_t>& kept = out.StartList();
    for (size_t n = 0; n < passing.size(); ++n) {
        if (passing[n])
            kept.push_back(static_cast<int32_t>(n));
    }
    out.EndList(!kept.empty());
}

// Iis kinds 20..22 (see IisCompare).
void ListIisCompare(int32_t kind, std::span<const int32_t> items, const WayValue& extra, WayValue& out)
{
    const std::span<const int32_t> ex = extra.Items();
    if (ex.empty())
        return;
    // Without texts, kind 20 matches numbers exactly, and the answer is the extension's numbers,
    // braced.
    if (kind == 20) {
        for (const int32_t e : ex) {
            if (std::find(items.begin(), items.end(), e) == items.end())
                return;
        }
        out.SetList(ex, true);
        return;
    }
    // Plain numbers need no fixed-point scaling; the bound is kept in 64 bits.
    constexpr int64_t kLimit = 100000000;
    int64_t bound = kind == 21 ? -kLimit : kLimit;
    for (const int32_t e : ex)
        bound = kind == 21 ? std::max<int64_t>(bound, e) : std::min<int64_t>(bound, e);
    std::vector<int32_t>& kept = out.StartList();
    for (const int32_t n : items) {
        if (kind == 21 ? n > bound : n < bound)
            kept.push_back(n);
    }
    out.EndList(!kept.empty());
}

bool ListIis(Args args, Eval& ev, WayValue& out)
{
    out.SetEmpty();
    int32_t kind;
    if (!FirstInteger(*args[1], 0, ev, kind))
        return true;
    const bool compare = kind >= 20 && kind <= 22;
    // A compare kind with a text extension returns false, so the text Iis reads the extension's
    // items from its text.
    if (compare && !args[2]->IsList())
        return false;
    const std::span<const int32_t> items = args[0]->Items();
    if (items.empty())
        return true;
    if ((kind >= 4 && kind <= 6) || (kind >= 10 && kind <= 14)) {
        ListIisClass(kind, items, *args[2], ev, out);
        return true;
    }
    if (compare) {
        ListIisCompare(kind, items, *args[2], out);
        return true;
    }
    const bool known = (kind >= 0 && kind <= 3) || (kind >= 7 && kind <= 9) || kind == 15 || kind == 16;
    if (!known)
        return true;
    std::vector<int32_t> sorted;
    if (kind == 15 || kind == 16) {
        sorted.assign(items.begin(), items.end());
        std::sort(sorted.begin(), sorted.end());
    }
    auto has = [&sorted](int64_t v) { return std::binary_search(sorted.begin(), sorted.end(), v); };
    std::vector<int32_t>& kept = out.StartList();
    // Same tests as the text Iis; kept items stay in list order, duplicates included.
    for (const int32_t item : items) {
        const int64_t n = item;
        if (IisKeeps(kind, n, has))
            kept.push_back(item);
    }
    out.EndList(!kept.empty());
    return true;
}

// Of equal numbers only the last stays, at its own place.
void ListOnl(std::span<const int32_t> items, WayValue& out)
{
    std::vector<int32_t>& kept = out.StartList();
    // Lists of up to 32 items scan ahead for a later equal number, which is quadratic. Longer
    // lists sort (number, place) pairs instead.
    if (items.size() <= 32) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (std::find(items.begin() + static_cast<ptrdiff_t>(i) + 1, items.end(), items[i]) ==
                items.end())
                kept.push_back(items[i]);
        }
    } else {
        // The last place of every number, found in a sorted copy.
        std::vector<std::pair<int32_t, uint32_t>> at;
        at.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            at.emplace_back(items[i], static_cast<uint32_t>(i));
        // Pairs sort by number, then place, so the last pair of each run is the last occurrence.
        // Example: 5 at places 0 and 3 gives (5,0),(5,3), and only place 3 is marked.
        std::sort(at.begin(), at.end());
        std::vector<uint8_t> last(items.size(), 0);
        for (size_t k = 0; k < at.size(); ++k) {
            if (k + 1 == at.size() || at[k + 1].first != at[k].first)
                last[at[k].second] = 1;
        }
        for (size_t i = 0; i < items.size(); ++i) {
            if (last[i])
                kept.push_back(items[i]);
        }
    }
    out.EndList(!kept.empty());
}

// Works on the lists where it can: true when out holds the value (or a
// failure is recorded).
bool ValueFunctionOnLists(int16_t order, Args args, Eval& ev, WayValue& out)
{
    switch (order) {
    case kInt:
    case kDec:
    case kAbs:
        // On false the text version runs, and ValueFunction's Assign overwrites any partial list
        // left in out.
        return args[0]->IsList() && ListEachItem(order, *args[0], out);
    case kMax:
    case kMin:
        if (!args[0]->IsList())
            return false;
        ListExtremes(order, args, ev, out);
        return true;
    case kApp:
        return args[0]->IsList() && ListApp(args, ev, out);
    case kDes:
        if (!args[0]->IsList())
            return false;
        ListDes(args, ev, out);
        return true;
    case kIif: {
        const WayValue& condition = *args[0];
        // A list condition is false only with no items; a text condition is judged the way the
        // text Iif judges it.
        const bool empty = condition.IsList() ? condition.NoItems() : [&condition] {
            const QString text = TrimBlanks(condition.Text());
            return text.isEmpty() || text == QLatin1String("{}");
        }();
        // The chosen argument is copied whole, keeping its list or text form.
        out = empty ? *args[2] : *args[1];
        return true;
    }
    case kIis:
        return args[0]->IsList() && ListIis(args, ev, out);
    case kOnl:
        if (!args[0]->IsList())
            return false;
        ListOnl(args[0]->Items(), out);
        return true;
    default:
        // Iss, and any order not listed, takes the text route.
        return false;
    }
}

QString ValueFunctionOnTexts(int16_t order, TextArgs args, Eval& ev)
{
    switch (order) {
    case kInt:
    case kDec:
    case kAbs:
        return EachItem(order, args[0], ev);
    case kIss:
        return Iss(ev);
    case kMax:
    case kMin:
        return Extremes(order, args, ev);
    case kApp:
        return App(args, ev);
    case kDes:
        return Des(args, ev);
    case kIif:
        return Iif(args);
    case kIis:
        return Iis(args, ev);
    case kOnl:
        // Onl on text compares items by their written text.
        return OnlyNums(args[0]);
    default:
        return QString();
    }
}

} // namespace

void ValueFunction(int16_t order, Args args, Eval& ev, WayValue& out)
{
    // Lists are tried first. Only when that fails are the arguments made into texts, and Assign
    // parses the text result so that plainly written lists become lists again.
    if (ValueFunctionOnLists(order, args, ev, out))
        return;
    const ArgTexts texts(args);
    out.Assign(ValueFunctionOnTexts(order, texts.Texts(), ev));
}

} // namespace kelton::way
